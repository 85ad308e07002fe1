#!/usr/bin/env python3
"""Writes the print scripts of PIT-28 and its attachments on plain A4 into the folder
given (data/program): "pit-28.scr", the four pages of the declaration of 2000 - the
header and the taxpayer's data with the revenue table per flat rate, the deductions
from revenue and the bases, the flat tax and the deductions from it, the settlement
with the monthly amounts, the attachments, the date and the signature; "pit-28a.scr",
the one page of a business on the taxpayer's own name; "pit-28b.scr", the two pages of
the civil partnerships, one partnership a page."""
import os
import sys

from a4form import BOX_H, NIP, YEAR, L, W, Script, fmt

RATES = ["3,0 %", "5,5 %", "8,5 %", "z art.22 Ord.Pod.", "20%"]
LABEL_SHARE = 0.72   # the width of a line's text beside its amount


def line(s, y, n, text):
    """A line of the form: its text on the left, the amount of box n on the right."""
    return s.line(y, text, n, LABEL_SHARE)


def lines(s, y, rows):
    """Lines of the form one under another: rows of (box, text)."""
    for n, text in rows:
        y = line(s, y, n, text)
    return y


def rate_lines(s, y, first, lead):
    """One line per rate, boxes first ... first + 4."""
    for k, rate in enumerate(RATES):
        y = line(s, y, first + k, "%s %s" % (lead, rate))
    return y


def label_lines(s, x, y, w, lines, h=BOX_H):
    """A cell of text in lines of its own, in small type."""
    s.emit("R=%s,%s,%s,%s|1|" % (fmt(x), fmt(y), fmt(w), fmt(h)))
    top = y + h / 2 - 1.4 * len(lines)
    for i, text in enumerate(lines):
        s.emit("T=%s,%s,%sX|%s|Arial,6" % (fmt(x + 1.5), fmt(top + 2.8 * i), fmt(w - 3), text))


def revenue_table(s, y):
    """Rows of section C under the rate columns and "RAZEM"."""
    label_w = W * 0.22
    col_w = (W - label_w) / 6
    s.emit("B=%s,%s,%s,8|1|SHADE 235" % (fmt(L), fmt(y), fmt(W)))
    s.emit("T=%s,%s,%sX|Według stawki ryczałtu:|Arial,6,B" % (fmt(L + 1), fmt(y + 1), fmt(label_w - 2)))
    for i, head in enumerate(RATES + ["RAZEM"]):
        x = L + label_w + i * col_w
        s.emit("R=%s,%s,%s,8|1|" % (fmt(x), fmt(y), fmt(col_w)))
        s.emit("T=%s,%s,%sX|%s|Arial,6,B" % (fmt(x + 1), fmt(y + 1), fmt(col_w - 2), head))
    y += 8
    # The five rates and the total of each row.
    rows = [(["Prowadzonej na własne nazwisko"], [19, 20, 21, 22, 23, 24]),
            (["Prowadzonej w formie spółki", "cywilnej osób fizycznych"], [25, 26, 27, 28, 29, 30]),
            (["RAZEM"], [31, 32, 33, 34, 35, 36])]
    for text, boxes in rows:
        label_lines(s, L, y, label_w, text)
        s.amount_cells(L + label_w, y, [col_w] * 6, boxes)
        y += BOX_H
    label_lines(s, L, y, label_w, ["Udział procentowy kwot przychodów", "wg stawek w kwocie łącznej przychodu"])
    s.amount_cells(L + label_w, y, [col_w] * 5, list(range(37, 42)))
    s.label_cell(L + label_w + 5 * col_w, y, col_w, "100 %", style="Arial,7,B")
    return y + BOX_H


def page1(s):
    s.page_start(1)
    s.header(["INFORMACJA O WYSOKOŚCI PRZYCHODU I NALEŻNEGO RYCZAŁTU",
              "OD PRZYCHODÓW EWIDENCJONOWANYCH W ROKU PODATKOWYM 2000"],
             "Podstawa prawna: ustawa z dnia 20 listopada 1998 r. o zryczałtowanym podatku dochodowym "
             "od niektórych przychodów osiąganych przez osoby fizyczne",
             symbol_width=34)
    y = 28.0
    y = s.row(y, [(0.5, 1, "Numer identyfikacyjny podatnika (NIP)", NIP), (0.5, 4, "Za rok", YEAR)])
    y += 2
    y = s.band(y, "A. MIEJSCE I CEL SKŁADANIA INFORMACJI")
    y = s.row(y, [(1.0, 5, "Urząd skarbowy, do którego adresowana jest informacja", "text")])
    y += 2
    y = s.band(y, "B. DANE PODATNIKA")
    y = s.person(y, 6, address=False)
    y = s.address(y, 9)
    y += 2
    y = s.band(y, "C. PRZYCHODY PODATNIKA OBJĘTE RYCZAŁTEM OD PRZYCHODÓW EWIDENCJONOWANYCH")
    revenue_table(s, y)
    s.page_footer(1)


def page2(s):
    s.page_start(2)
    y = 10.0
    y = s.band(y, "D. ODLICZENIA OD PRZYCHODÓW WYDATKÓW PONIESIONYCH W ROKU PODATKOWYM")
    y = lines(s, y, [
        (42, "Straty z lat ubiegłych obliczone zgodnie z art. 9 ustawy"),
        (43, "Składki na ubezpieczenia ZUS zapłacone przez podatnika (jeśli nie zaliczono do kosztów)"),
        (44, "Odliczenia na podst. art. 11 ustawy (wykazane w załączniku PIT-O)"),
        (45, "Razem odliczenia od przychodu"),
        (46, "Przychód po odliczeniach"),
    ])
    y += 2
    y = s.band(y, "D.2. ODLICZENIA OD PRZYCHODÓW WYDATKÓW MIESZKANIOWYCH")
    y = lines(s, y, [
        (47, "Wydatki mieszkaniowe wykazane w załączniku PIT-D"),
        (48, "Kwota wydatków do odliczenia od przychodu w roku podatkowym"),
        (49, "Wydatki mieszkaniowe pozostałe do odliczenia w latach następnych"),
    ])
    y += 2
    y = s.band(y, "D.3. ODLICZENIA OGÓŁEM W ROKU PODATKOWYM")
    y = line(s, y, 50, "Odliczenia ogółem")
    y += 2
    y = s.band(y, "E. OBLICZENIE KWOT PRZYSŁUGUJĄCYCH ODLICZEŃ OD PRZYCHODÓW WG STAWEK RYCZAŁTU")
    y = rate_lines(s, y, 51, "Kwota wydatków podlegająca odliczeniu od przychodów opodatkowanych stawką")
    y += 2
    y = s.band(y, "F. PODSTAWA OPODATKOWANIA")
    y = rate_lines(s, y, 56, "Kwota przychodów (po odliczeniach) opodatkowanych stawką")
    line(s, y, 61, "Łączna kwota przychodów po odliczeniach")
    s.page_footer(2)


def page3(s):
    s.page_start(3)
    y = 10.0
    y = s.band(y, "G. OBLICZENIE RYCZAŁTU OD PRZYCHODÓW EWIDENCJONOWANYCH")
    y = rate_lines(s, y, 62, "Ryczałt według stawki")
    y = lines(s, y, [
        (67, "Ryczałt od przychodów ewidencjonowanych"),
        (68, "Doliczenia do ryczałtu (na podstawie art. 27a ust. 13, art. 45 ust. 3a ustawy)"),
        (69, "Ryczałt po doliczeniach"),
    ])
    y += 2
    y = s.band(y, "H. ODLICZENIA OD RYCZAŁTU")
    lines(s, y, [
        (70, "Składka na ubezpieczenie zdrowotne zapłacona w roku podatkowym"),
        (71, "Ryczałt po odliczeniu składki"),
        (72, "Odliczenia wykazane w załączniku PIT-O"),
        (73, "Ryczałt po odliczeniach"),
        (74, "Ulga przysługująca na podstawie rozporządzenia RM z 24.01.1995"),
        (75, "Ryczałt po odliczeniach"),
        (76, "Kwota przysługującej ulgi mieszkaniowej wykazana w załączniku PIT-D"),
        (77, "Ulgi mieszkaniowe do odliczenia w roku podatkowym"),
        (78, "Ulgi mieszkaniowe pozostałe do odliczenia w latach następnych"),
        (79, "Ryczałt po odliczeniach"),
        (80, "Odliczenia wydatków inwestycyjnych związane z likwidacją skutków powodzi"),
        (81, "Dodatkowa obniżka przysł. na podst. par. 6a rozporządzenia RM z 25.01.1994"),
        (82, "Ryczałt po odliczeniach"),
    ])
    s.page_footer(3)


def page4(s):
    s.page_start(4)
    y = 10.0
    y = s.band(y, "I. NALEŻNY RYCZAŁT PO ODLICZENIACH")
    y = line(s, y, 83, "Należny ryczałt")
    y += 2
    y = s.band(y, "J. OBLICZENIE KWOTY RYCZAŁTU DO ZAPŁATY / ZWROTU")
    y = lines(s, y, [
        (84, "Kwota należnego ryczałtu za miesiące od stycznia do listopada roku podatkowego"),
        (85, "Zaliczki pobrane przez bank prowadzący kasę mieszkaniową (oszczędności z 1996 r.)"),
        (86, "Zaliczki pobrane przez bank prowadzący kasę mieszkaniową (oszczędności od 1997 r.)"),
        (87, "RAZEM należny ryczałt i pobrane zaliczki"),
        (88, "Kwota do zapłaty"),
    ])
    y = s.say(y, 88)
    y = line(s, y, 89, "Nadpłata")
    y += 2
    y = s.band(y, "K. KWOTY RYCZAŁTU WYKAZANE W MIESIĄCACH OD LIPCA DO LISTOPADA")
    y = s.row(y, [(0.2, 90 + k, month, "amount") for k, month in
                  enumerate(["Lipiec", "Sierpień", "Wrzesień", "Październik", "Listopad"])])
    y += 2
    y = s.band(y, "L. INFORMACJA O ZAŁĄCZNIKACH")
    y = s.row(y, [(0.25, 95, "PIT-28/A", "amount"), (0.25, 96, "PIT-28/B", "amount"),
                  (0.25, 97, "PIT-O", "amount"), (0.25, 98, "PIT-D", "amount")])
    y += 2
    y = s.band(y, "M. DATA WYPEŁNIENIA INFORMACJI I PODPIS PODATNIKA")
    s.signatures(y, 101, 0.35, ["Podpis podatnika"])
    s.page_footer(4)


def pit28(path):
    s = Script("PIT-28", 4)
    s.opening("informacji")
    page1(s)
    page2(s)
    page3(s)
    page4(s)
    s.write(path)


def taxpayer(s, title_lines):
    """The header, the taxpayer's NIP and section A of both attachments; the next y."""
    s.header(title_lines, "Załącznik do informacji PIT-28 za rok 2000", symbol_width=40)
    y = 28.0
    y = s.row(y, [(0.5, 1, "Numer identyfikacyjny podatnika (NIP)", NIP)])
    y += 2
    y = s.band(y, "A. DANE IDENTYFIKACYJNE")
    y = s.person(y, 3, address=False)
    return y + 2


def revenue_lines(s, y, first, total, lead="Przychody opodatkowane według stawki"):
    y = rate_lines(s, y, first, lead)
    return line(s, y, total, "Ogółem przychody")


def pit28a(path):
    s = Script("PIT-28A", 1)
    s.opening("załącznika")
    s.page_start(1)
    y = taxpayer(s, ["INFORMACJA O PRZYCHODACH PODATNIKA Z DZIAŁALNOŚCI",
                     "PROWADZONEJ NA WŁASNE NAZWISKO"])
    y = s.band(y, "B.1. OKREŚLENIE PROWADZONEJ DZIAŁALNOŚCI")
    y = s.row(y, [(0.6, 6, "Rodzaj prowadzonej działalności gospodarczej", "text"),
                  (0.4, 7, "Identyfikator REGON", "text")])
    y = s.row(y, [(1.0, 8, "Miejsce prowadzenia działalności gospodarczej", "text")])
    y += 2
    y = s.band(y, "B.2. DANE DOTYCZĄCE PRZYCHODÓW")
    revenue_lines(s, y, 9, 14)
    s.page_footer(1)
    s.write(path)


def partnership(s, y, q, title, revenue_title):
    """One partnership: boxes 7 + q ... 32 + q."""
    y = s.band(y, title)
    y = s.row(y, [(1.0, 7 + q, "Pełna nazwa", "text")])
    for r in range(2):
        y = s.row(y, [(0.25, 8 + 4 * r + c + q, "Wspólnik: nazwisko, imię", "text") for c in range(4)])
    y = s.row(y, [(0.25, 16 + q, "NIP spółki", NIP), (0.25, 17 + q, "REGON", "text"),
                  (0.5, 19 + q, "Rodzaj działalności", "text")])
    y = s.row(y, [(0.75, 18 + q, "Adres działalności", "text"), (0.25, 20 + q, "Udziały podatnika (%)", "amount")])
    y += 2
    y = s.band(y, revenue_title, 5)
    y = line(s, y, 21 + q, "Przychód spółki")
    y = rate_lines(s, y, 22 + q, "Przychód spółki według stawki")
    y = line(s, y, 27 + q, "Przychód przypadający na podatnika")
    return rate_lines(s, y, 28 + q, "Przychód podatnika według stawki")


def pit28b(path):
    s = Script("PIT-28B", 2)
    s.opening("załącznika")
    s.page_start(1)
    y = taxpayer(s, ["INFORMACJA O PRZYCHODACH PODATNIKA Z DZIAŁALNOŚCI",
                     "W FORMIE SPÓŁKI CYWILNEJ OSÓB FIZYCZNYCH"])
    y = s.band(y, "B. INFORMACJA O ZAŁĄCZNIKACH")
    y = line(s, y, 6, "Liczba składanych załączników PIT-28B")
    y += 2
    partnership(s, y, 0, "C.1. DANE DOTYCZĄCE SPÓŁKI", "C.1.1. Dane dotyczące przychodów")
    s.page_footer(1)
    s.page_start(2)
    y = partnership(s, 10.0, 26, "C.2. DANE DOTYCZĄCE SPÓŁKI", "C.2.1. Dane dotyczące przychodów")
    y += 2
    y = s.band(y, "C.3. RAZEM PRZYCHODY Z DZIAŁALNOŚCI W FORMIE SPÓŁEK CYWILNYCH OSÓB FIZYCZNYCH")
    revenue_lines(s, y, 59, 64)
    s.page_footer(2)
    s.write(path)


def main():
    folder = sys.argv[1]
    pit28(os.path.join(folder, "pit-28.scr"))
    pit28a(os.path.join(folder, "pit-28a.scr"))
    pit28b(os.path.join(folder, "pit-28b.scr"))


main()
