#!/usr/bin/env python3
"""Writes the PIT-D print script (data/program/pit-d.scr): the four pages of the
attachment on plain A4 - the taxpayer and the spouse with their addresses, the housing
expenses deducted from income (section B), the spouses' split of them (C), the housing
reliefs deducted from the tax with their limits (D) and the spouses' split of those (E).
The spouse's values print only while the spouse is named (box 15)."""
import sys

from a4form import BOX_H, L, W, fmt
from a4table import NIP, TableScript, spouse_named

GROUPED = "grouped"  # an amount kind, see Script.value

SPOUSE = spouse_named(15)
ONE = [0.72, 0.28]           # a description and one amount
TWO = [0.56, 0.22, 0.22]     # a description and two amounts


def rows(s, y, items, shares=ONE):
    """Rows of a description and its amounts; box 28 holds a year, printed as text."""
    for text, boxes in items:
        y = s.described(y, text, shares, boxes if isinstance(boxes, list) else [boxes],
                        kind="text" if boxes == 28 else "amount")
    return y


def page1(s):
    s.page_start(1)
    s.attachment_header(["INFORMACJA O ODLICZENIU WYDATKÓW MIESZKANIOWYCH W 2000 ROKU"],
                        "zeznania PIT-36, PIT-37 lub informacji PIT-28", "art. 26 i art. 27a")
    y = 28.0
    y = s.row(y, [(0.5, 1, "NIP podatnika", NIP, None), (0.5, 2, "NIP małżonka", NIP, SPOUSE)])
    y += 2
    y = s.band(y, "A. DANE IDENTYFIKACYJNE I ADRES")
    y = s.band(y, "A.1. DANE PODATNIKA", 5)
    y = s.person(y, 3)
    y = s.band(y, "A.2. DANE MAŁŻONKA", 5)
    y = s.person(y, 15, SPOUSE)
    y += 2
    y = s.band(y, "B. ODLICZENIA OD DOCHODU (PRZYCHODU)")
    y = s.wide_band(y, "B.1. Odliczenia wydatków poniesionych w latach 1992-2000 z tytułu budowy budynku mieszkalnego "
                       "wielorodzinnego z lokalami mieszkalnymi na wynajem")
    y = s.choices(y, "Budowa własnego lub stanowiącego współwłasność budynku, zakup działki pod budowę tego budynku. "
                     "Liczba inwestycji, w związku z którymi podatnik poniósł wydatki w 2000 r.:",
                  [(27, "brak"), (227, "jedna"), (327, "więcej")], step=40)
    y = rows(s, y, [
        ("Rok rozpoczęcia pierwszej inwestycji, w związku z którą podatnik poniósł wydatki w 2000 r.", 28),
        ("Liczba lokali mieszkalnych na wynajem w budynku, którego budowa rozpoczęła się w podanym wyżej roku", 29),
        ("Procentowy udział we współwłasności budynku, którego budowa została rozpoczęta w roku podanym wyżej", 30),
        ("Limit odliczeń przysługujący podatnikowi (dla każdej inwestycji 154 000 zł x liczba lokali x udział)", 31),
        ("Wydatki poniesione w latach 1992 - 1999 do wysokości limitów przysługujących w tych latach", 32),
        ("Wydatki poniesione w roku 2000 przypadające do odliczenia", 33),
        ("Wydatki w latach 1992-1999 na budowę, w związku z którą nie poniesiono wydatków w 2000 r.", 34),
        ("Razem wydatki poniesione w latach 1992 - 2000", 35)])
    s.page_footer(1)


def page2(s):
    s.page_start(2)
    y = 10.0
    y = s.wide_band(y, "B.2. Odliczenia wydatków poniesionych w latach 1992-2000 na własne cele mieszkaniowe")
    top = y
    y = s.described(y, "Budowa budynku, nadbudowa lub rozbudowa budynku, przebudowa strychu, suszarni, przystosowanie "
                       "innego pomieszczenia, wykończenie lokalu w nowo wybudowanym budynku do dnia jego zasiedlenia. "
                       "Należy podać rok, w którym w związku z poniesionymi wydatkami dot. inwestycji rozp. przed "
                       "01.01.1997 podatnik dokonał pierwszego odliczenia", ONE[:1], [], min_h=14)
    s.box(L + W * ONE[0], top, W * ONE[1], 36, "Rok", "text", h=y - top)
    y = rows(s, y, [
        ("Wydatki w latach 1992-1999 na cele, o których mowa w art.27a ust.1 pkt.1 lit.b-f, pkt.2 ustawy", 37),
        ("W tym z kwoty tej przypada na wydatki poniesione na cele wymienione w poz.36 (pole Rok)", 38),
        ("Wydatki poniesione w 2000 r. na cele wymienione w opisie do poz.36 (pole Rok)", 39),
        ("Odsetki od kredytu na wydatki poniesione w latach 1992-1993, spłacone w roku 2000", 40),
        ("Razem wydatki poniesione w 2000 r. przypadające do odliczenia", 41),
        ("Razem wydatki poniesione w latach 1992 - 2000", 42),
        ("B.3. Razem wydatki wymienione w części B.1 i B.2", 43)])
    y += 2
    y = s.band(y, "B.4. Wydatki sfinansowane kredytem lub pożyczką z zakładu pracy", 5)
    y = s.heads(y, TWO, [None, "Na wynajem", "Własne"])
    y = rows(s, y, [
        ("Wydatki poniesione w latach 1992 - 1993 (bez remontu i modernizacji)", [44, 45]),
        ("Kwota kredytu spłaconego w latach 1992 - 1999 wykazana w zeznaniach", [46, 47]),
        ("Kwota kredytu spłaconego w roku 2000 (bez odsetek)", [48, 49])], TWO)
    y = rows(s, y, [("Razem spłacony kredyt lub pożyczka", 50)], [TWO[0], TWO[1] + TWO[2]])
    y += 2
    y = rows(s, y, [
        ("B.5. Ogółem odliczenia w latach 1992 - 2000", 51),
        ("B.6. Odliczenia dokonane w latach 1992 - 1999", 52),
        ("B.7. Odliczenia od dochodu wydatków, do których nabyto prawo w latach ub.", 53),
        ("B.8. Kwota przypadająca do odliczenia od dochodu w roku 2000", 54),
        ("Kwota wydatków do odliczenia od przychodów opodatk. w formie ryczałtu", 55),
        ("Kwota wydatków do odliczenia od dochodów", 56)])
    y += 2
    y = s.band(y, "C. WNIOSEK MAŁŻONKÓW (składających odrębne zeznania)")
    y = s.heads(y, TWO, [None, "Podatnik", "Małżonek"])
    y = rows(s, y, [
        ("Kwota wydatków mieszkaniowych - do odliczenia od przychodu w PIT-28", [57, (58, SPOUSE)]),
        ("Kwota wydatków mieszkaniowych - do odliczenia od dochodu w PIT-36 lub 37", [59, (60, SPOUSE)])], TWO)
    s.page_footer(2)


def relief_table(s, y):
    """D.1: the kind of expense, then five amount columns; rows 2 and 3 share their
    limits and their deduction, so those boxes span both rows. The form keeps these
    amounts without thousands separators; they print grouped as the others."""
    shares = [0.3] + [0.14] * 5
    heads = ["Rodzaj wydatku", "Limit odliczeń w latach 1992 - 2000", "Limit wykorzystany w latach 1992 - 2000",
             "Limit odliczeń przysługujący w 2000 r.", "Kwota wydatków poniesionych w 2000 r.",
             "Kwota przysł. odliczenia w roku 2000"]
    y = s.heads(y, shares, heads, h=9)
    col = [L]
    for share in shares:
        col.append(col[-1] + W * share)
    cw = W * 0.14

    def label(top, h, text, bold=False):
        s.emit("R=%s,%s,%s,%s|1|" % (fmt(L), fmt(top), fmt(W * 0.3), fmt(h)))
        s.wrapped(L + 1, top + 1, W * 0.3 - 2, text, 6, bold)

    # Row 1: the price of 1 m2 above the limit it gives.
    h = 2 * BOX_H
    label(y, h, "1. Zakup gruntu / przeniesienie prawa użytkowania gruntu pod budowę budynku mieszkalnego")
    s.box(col[1], y, cw, 61, "Cena 1 m2 gruntu:", GROUPED)
    s.box(col[1], y + BOX_H, cw, 261, "x 350 m2 x 19% =", GROUPED)
    for i, n in ((2, 62), (3, 63), (4, 64), (5, 65)):
        s.box(col[i], y, cw, n, kind=GROUPED, h=h)
    y += h
    # Rows 2 and 3.
    label(y, BOX_H * 1.5, "2. Wkład budowlany / mieszkaniowy do sp. mieszkaniowej, zakup nowo wybudowanego budynku lub "
                          "lokalu")
    label(y + BOX_H * 1.5, BOX_H * 1.5, "3. Budowa budynku, rozbudowa lub nadbudowa na cele mieszkalne, przystosowanie, "
                                        "wykończenie lokalu w nowym budynku do dnia jego zasiedlenia (inw. rozp. po "
                                        "01.01.1997)")
    h = 3 * BOX_H
    s.box(col[1], y, cw, 66, kind=GROUPED, h=h)
    s.wrapped(col[1] + 1, y + 3, cw - 2, "Limit 29 260 zł pomniejszony o 19% kwoty z poz. 41 =", 5)
    for i, n in ((2, 67), (3, 68), (5, 70)):
        s.box(col[i], y, cw, n, kind=GROUPED, h=h)
    s.box(col[4], y, cw, 69, kind=GROUPED, h=h / 2)
    s.box(col[4], y + h / 2, cw, 71, kind=GROUPED, h=h / 2)
    y += h
    y = s.described(y, "4. Systematyczne gromadzenie oszczędności w banku prowadzącym kasę mieszkaniową", shares,
                    [None, None, None, 72, 73], GROUPED)
    y = s.described(y, "RAZEM", shares, [None, 74, 75, 76, 77], GROUPED, bold=True)
    return y


def page3(s):
    s.page_start(3)
    y = 10.0
    y = s.band(y, "D. ODLICZENIA OD PODATKU")
    y = s.band(y, "D.1. Odliczenia wydatków poniesionych na własne potrzeby mieszkaniowe / oszczędności w kasie m.", 5)
    y = relief_table(s, y)
    y += 2
    y = s.band(y, "D.2. Przysługujące odliczenia w latach 1992 - 2000", 5)
    y = rows(s, y, [
        ("Razem kwota przysługującego odliczenia z tyt. wydatków wymienionych w części D.1 wiersz 1", 78),
        ("Razem kwota przysługującego odliczenia z tyt. wydatków wymienionych w części D.1 wiersz 2-4", 79)])
    y += 2
    y = s.wide_band(y, "D.3. Pomniejszenie odliczenia w związku z osiągnięciem przychodu zwolnionego "
                       "(art.21 ust.1 pkt 32 ustawy)")
    y = rows(s, y, [("Kwota osiągniętego przychodu zwolnionego", 80), ("Kwota wydatków", 81),
                    ("Kwota wydatków pokryta przychodem zwolnionym", 82), ("Kwota pomniejszenia", 83)])
    s.page_footer(3)


def page4(s):
    s.page_start(4)
    y = 10.0
    y = s.wide_band(y, "D.4. Pomniejszenie odliczenia w związku z osiągnięciem dochodu zwolnionego "
                       "(art.21 ust.1 pkt 49 ustawy)")
    y = rows(s, y, [("Kwota osiągniętego dochodu zwolnionego", 84),
                    ("Kwota pomniejszenia (20% powyższej kwoty)", 85),
                    ("D.5. Kwota odliczenia w 2000 r. z tytułu poniesionych wydatków mieszkaniowych", 86)])
    y += 2
    y = s.wide_band(y, "D.6. Odliczenia wydatków na remont i modernizację lokalu mieszkalnego lub budynku mieszkalnego")
    y = s.choices(y, "Odliczenie przysługuje, jeżeli wydatki poniesione przez podatnika w 2000 r. wyniosły co najmniej "
                     "462,00 zł. W 2000 r. podatnik poniósł wydatki na remont i modernizację:",
                  [(87, "lokalu mieszkalnego"),
                   (88, "budynku mieszkalnego (lub dokonał wpłat na fundusz remontowy wspólnoty mieszkaniowej)"),
                   (89, "instalacji gazowej, urządzeń gazowych etc.")], vertical=True)
    y = rows(s, y, [("Limit odliczeń przysługujący podatnikowi na lata 2000 - 2002 z tytułu remontu", 90),
                    ("Kwota faktycznie poniesionych w 2000 r. wydatków", 91),
                    ("Kwota do odliczenia w roku 2000", 92)])
    y += 2
    y = s.wide_band(y, "D.7. Pomniejszenie odliczenia w związku z wydatkowaniem oszczędności gromadzonych w kasie "
                       "mieszkaniowej")
    y = rows(s, y, [("Kwota pomniejszenia odliczeń", 93),
                    ("Kwota odliczenia w 2000 r. z tytułu wydatków poniesionych na własne potrzeby mieszkaniowe", 94),
                    ("D.8. Odliczenia wydatków, które nie znalazły pokrycia w podatku za rok 1999", 95)])
    y += 2
    y = s.band(y, "D.9. Obliczenie przysługującego odliczenia od podatku", 5)
    y = rows(s, y, [("Ogółem kwota odliczenia w 2000 r. z tytułu poniesionych wydatków mieszkaniowych", 96),
                    ("Kwota odliczenia, przypadająca do odliczenia od zryczałtowanego podatku od przychodów ewid.", 97),
                    ("Kwota odliczenia, przypadająca do odliczenia od podatku dochodowego", 98)])
    y += 2
    y = s.band(y, "E. WNIOSEK MAŁŻONKÓW (składających odrębne zeznania)")
    y = s.heads(y, TWO, ["Informujemy, że kwoty odliczeń z poz. D.9. odliczamy od podatku w następujący sposób:",
                         "Podatnik", "Małżonek"], h=7)
    y = rows(s, y, [("Kwota do odliczenia od podatku w zeznaniu PIT-28", [99, (100, SPOUSE)]),
                    ("Kwota do odliczenia od podatku w zeznaniu PIT-36 lub PIT-37", [101, (102, SPOUSE)])], TWO)
    s.page_footer(4)


def main():
    s = TableScript("PIT-D", 4)
    s.opening("załącznika")
    page1(s)
    page2(s)
    page3(s)
    page4(s)
    s.write(sys.argv[1])


main()
