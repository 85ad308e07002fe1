#!/usr/bin/env python3
"""Writes the PIT-40 print script (data/program/pit-40.scr, UTF-8 with CR LF; the build
installs it in code page 1250). The layout follows the paper form of 2000: the header,
the payer's and the taxpayer's data, the kinds of costs, the income table, the
deductions, the tax and how the difference is settled, the amounts to collect or to
give back also in words, "Strona N z 3" at the foot.

Every page is complete in itself (the print manager reads a script with a page filter
and drops lines outside the chosen pages), so repeated blocks are written out by this
generator from the blocks of a4form.py."""
import sys

from a4form import BOX_H, DATE, NIP, YEAR, L, W, Script, fmt


# The amounts to collect from the taxpayer or to give back, printed also in words.
IN_WORDS = (79, 80)


def amount_section(s, y, title, rows):
    """A lettered section of amounts: its band, then a row a box with its description."""
    y = s.band(y, title)
    for text, n in rows:
        y = s.line(y, text, n)
        if n in IN_WORDS:
            y = s.say(y, n)
    return y


def page1(s):
    s.page_start(1)
    s.header(["ROCZNE OBLICZENIE PODATKU OD DOCHODU UZYSKANEGO PRZEZ PODATNIKA",
              "W ROKU PODATKOWYM 2000"],
             "Podstawa prawna: art. 37 ust. 1 ustawy z dnia 26 lipca 1991 r. o podatku dochodowym od osób "
             "fizycznych")
    y = 28.0
    y = s.row(y, [(0.5, 1, "Numer identyfikacyjny płatnika (NIP)", NIP), (0.5, 4, "Za rok", YEAR)])
    y += 2
    y = s.band(y, "A. MIEJSCE SKŁADANIA FORMULARZA")
    y = s.row(y, [(1.0, 5, "Urząd skarbowy, do którego adresowany jest formularz", "text")])
    y += 2
    y = s.band(y, "B. DANE PŁATNIKA")
    y = s.choice_frame(y, "Rodzaj płatnika (zaznaczyć właściwy kwadrat):",
                       [(3, 6, "płatnik nie będący osobą fizyczną *"), (90, 206, "osoba fizyczna **")])
    y = s.row(y, [(1.0, 7, "Nazwa pełna * / Nazwisko, pierwsze imię, data urodzenia **", "text")])
    y = s.row(y, [(0.65, 8, "Nazwa skrócona * / Imię ojca, imię matki **", "text"),
                  (0.35, 9, "Identyfikator REGON *", "text")])
    y = s.band(y, "B.1. ADRES SIEDZIBY * / ADRES ZAMIESZKANIA **", 5)
    y = s.address(y, 10)
    y += 2
    y = s.band(y, "C. DANE PODATNIKA")
    y = s.row(y, [(0.3, 20, "Numer identyfikacyjny podatnika (NIP)", NIP), (0.3, 21, "Nazwisko", "text"),
                  (0.2, 22, "Pierwsze imię", "text"), (0.2, 23, "Data urodzenia", DATE)])
    y = s.band(y, "C.1. ADRES ZAMIESZKANIA PODATNIKA", 5)
    y = s.address(y, 24)
    y += 2
    y = s.band(y, "D. INFORMACJA O ZGŁOSZENIU IDENTYFIKACYJNYM LUB AKTUALIZACYJNYM")
    y = s.choice_frame(y, "Wraz z niniejszym formularzem składa się zgłoszenie podatnika:",
                       [(3, 34, "brak takiego zgłoszenia"), (70, 234, "identyfikacyjne"), (130, 334, "aktualizacyjne")])
    s.emit("T=%s,%s|* dotyczy płatnika nie będącego osobą fizyczną   ** dotyczy płatnika będącego osobą fizyczną|Arial,6"
           % (fmt(L), fmt(y + 2)))
    s.page_footer(1)


COSTS = [(35, "brak"),
         (235, "z jednego stosunku pracy"),
         (335, "z więcej niż jednego stosunku pracy"),
         (435, "z jednego stosunku pracy podwyższone o 25% w związku z zamieszkiwaniem poza miejscowością, "
               "w której znajduje się zakład pracy"),
         (535, "z więcej niż jednego stosunku pracy podwyższone o 25% w związku z zamieszkiwaniem poza "
               "miejscowością, w której znajduje się zakład pracy"),
         (635, "na podstawie wydatków faktycznie poniesionych, udokumentowanych imiennymi biletami okresowymi")]

INCOME_ROWS = [("1. Wynagrodzenia ze stosunku pracy, zasiłki", [36, 37, 38, 39]),
               ("Przychody i koszty wg art. 22 ust. 9 pkt 3 ustawy", [40, 41, None, None]),
               ("2. Dniówki obrachunkowe, udziały w dochodzie RSP", [42, None, 43, 44]),
               ("3. Emerytury - renty krajowe", [45, None, 46, 47]),
               ("4. Zasiłki z ubezp. społ. wypłacone przez organ rentowy", [48, None, 49, 50]),
               ("5. Należności za pracę aresztowanych / skazanych", [51, None, 52, 53]),
               ("6. Działalność wykonywana osobiście z art. 13 pkt 2-8", [54, 55, 56, 57]),
               ("7. Prawa autorskie i inne z art. 18 ustawy", [58, 59, 60, 61]),
               ("8. Inne źródła", [62, 63, 64, 65]),
               ("9. RAZEM", [66, 67, 68, 69])]


def income_table(s, y):
    shares = [0.36, 0.16, 0.16, 0.16, 0.16]
    widths = [W * share for share in shares]
    y = s.column_heads(L, y, widths, ["Źródła przychodów", "Przychód", "Koszty uzyskania", "Dochód",
                                      "Zaliczka pobrana"])
    for text, numbers in INCOME_ROWS:
        s.label_cell(L, y, widths[0], text, style="Arial,6,B" if text.startswith("9.") else "Arial,6")
        s.amount_cells(L + widths[0], y, widths[1:], numbers)
        y += BOX_H
    return y


def page2(s):
    s.page_start(2)
    y = 10.0
    y = s.band(y, "E. INFORMACJA O KOSZTACH UZYSKANIA PRZYCHODU")
    s.emit("R=%s,%s,%s,%s|1|" % (fmt(L), fmt(y), fmt(W), fmt(4 + 6 * len(COSTS))))
    s.emit("T=%s,%s|Koszty uzyskania przychodu ze stosunku pracy (zaznaczyć właściwy kwadrat):|Arial,6"
           % (fmt(L + 0.8), fmt(y + 0.5)))
    y += 4
    for n, label in COSTS:
        s.choice(L + 3, y + 1, n, label)
        y += 6
    y += 2
    y = s.band(y, "G. DOCHODY PODATNIKA, POBRANE ZALICZKI")
    y = income_table(s, y)
    y += 2
    y = amount_section(s, y, "G.1. ODLICZENIA OD DOCHODU - NA PODSTAWIE ART. 26 UST. 1 PKT 2 USTAWY", [
        ("Składki na ubezpieczenia społeczne potrącone w roku podatkowym przez płatnika", 70),
        ("Dochód po odliczeniach", 71)])
    y = amount_section(s, y + 2, "G.2. ODLICZENIA OD DOCHODU - NA PODSTAWIE ART. 26 UST. 1 PKT 3 I 5 USTAWY", [
        ("Składki na rzecz organizacji, do których przynależność podatnika jest obowiązkowa", 72),
        ("Zwrot nienależnie pobranych świadczeń - jeśli nie zostały potrącone przy poborze zaliczek", 73),
        ("Dochód po odliczeniach (podstawa obliczenia podatku, po zaokrągleniu do pełnych złotych)", 74)])
    s.page_footer(2)


def page3(s):
    s.page_start(3)
    y = 10.0
    y = amount_section(s, y, "H. OBLICZENIE NALEŻNEGO PODATKU", [
        ("Podatek dochodowy obliczony według skali określonej w art. 27 ust. 1 ustawy", 75),
        ("Kwota składki na ubezpieczenie zdrowotne pobrana w roku przez płatnika", 76),
        ("Kwota składki na ubezpieczenie zdrowotne możliwa do odliczenia w roku podatkowym", 77),
        ("Podatek należny (po zaokrągleniu do pełnych dziesiątek groszy)", 78),
        ("Różnica między podatkiem należnym a sumą zaliczek pobranych przez płatnika", 79),
        ("Różnica między sumą zaliczek pobranych przez płatnika a podatkiem należnym", 80)])
    y = amount_section(s, y + 2, "I. ROZLICZENIE RÓŻNICY WYKAZANEJ W POZ. 79", [
        ("Pobrano z dochodu za marzec roku następującego po roku podatkowym", 81),
        ("Do pobrania z dochodu za kwiecień roku następującego po roku podatkowym", 82)])
    y = amount_section(s, y + 2, "J. ROZLICZENIE RÓŻNICY WYKAZANEJ W POZ. 80", [
        ("Kwota zaliczona w poczet zaliczki za marzec roku następującego po roku podatkowym", 83),
        ("Kwota pozostała do zwrotu w gotówce", 84)])
    y = s.row(y, [(0.4, 85, "Data zwrotu kwoty z poz. 84 (dzień, miesiąc, rok)", DATE)])
    y += 2
    y = s.band(y, "K. INFORMACJA O ZAŁĄCZNIKU")
    y = s.choice_frame(y, "Do niniejszej informacji dołączono informację PIT-R:",
                       [(3, 86, "tak"), (50, 286, "nie")])
    y += 2
    y = s.band(y, "L. INNE")
    y = s.row(y, [(0.5, 89, "Data rozliczenia (dzień, miesiąc, rok)", DATE),
                  (0.5, 90, "Data, kiedy będzie pobrana kwota z poz. 82", DATE)])
    y += 2
    y = s.band(y, "PODPIS OSOBY REPREZENTUJĄCEJ PŁATNIKA")
    s.signature_frames(L, y, W, ["Imię i nazwisko", "Podpis i pieczęć płatnika"], h=16)
    s.page_footer(3)


def main():
    s = Script("PIT-40", 3)
    s.opening("rocznego obliczenia podatku")
    page1(s)
    page2(s)
    page3(s)
    s.write(sys.argv[1])


main()
