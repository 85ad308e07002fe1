#!/usr/bin/env python3
"""Writes the PIT-37 print script (data/program/pit-37.scr, UTF-8 with CR LF; the build
installs it in code page 1250). The layout follows the paper form of 2000: a header, the
lettered sections on grey bands, every box a frame with its number and label, values
inside, the amounts due or overpaid also in words, "Strona N z 3" at the foot.

Every page is complete in itself: the print manager always reads a script with a page
filter, and lines outside the chosen pages are dropped (an included file's lines belong
to its own page 0 and are dropped too), so a block defined once could not be reached
from the other pages. Repeated blocks are therefore written out by this generator."""
import sys

from a4form import BOX_H, NIP, YEAR, L, W, fmt
from a4joint import JointScript

# PIT-37's lines have their text a little above the middle of the line.
TEXT_TOP = 2.8


def header(s):
    """The title in larger type than the other declarations', on lines of its own."""
    s.header_frame()
    s.emit("T=%s,12|ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY)|Arial,9,B" % fmt(L + 42))
    s.emit("T=%s,17|W ROKU PODATKOWYM 2000|Arial,9,B" % fmt(L + 42))
    s.emit("T=%s,21.5,%sX|Podstawa prawna: art. 45 ust. 1 ustawy z dnia 26 lipca 1991 r. o podatku dochodowym od osób "
           "fizycznych|Arial,6" % (fmt(L + 42), fmt(W - 44)))


def amounts(s, y, text, taxpayer, spouse=None):
    """A line with the taxpayer's amount and, when given, the spouse's."""
    return s.amounts(y, text, taxpayer, spouse, text_top=TEXT_TOP)


def page1(s):
    s.page_start(1)
    header(s)
    y = 28.0
    y = s.row(y, [(0.3, 1, "Numer identyfikacyjny podatnika (NIP)", NIP),
                  (0.3, 2, "NIP małżonka", NIP, s.joint),
                  (0.4, 5, "Rok", YEAR)])
    y = s.choice_frame(y, "Sposób opodatkowania (zaznaczyć właściwy kwadrat):",
                       [(3, 6, "indywidualnie"), (50, 206, "wspólnie z małżonkiem"),
                        (115, 306, "osoba samotnie wychowująca dzieci")], h=12, at=5)
    y += 2
    y = s.band(y, "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA")
    y = s.row(y, [(1.0, 7, "Urząd skarbowy, do którego adresowane jest zeznanie", "text")])
    y = s.choice_frame(y, "Cel złożenia formularza:", [(3, 8, "złożenie zeznania"), (60, 208, "korekta zeznania")])
    y += 2
    y = s.band(y, "B. DANE IDENTYFIKACYJNE I ADRES ZAMIESZKANIA")
    y = s.people(y)
    y += 2
    y = s.band(y, "D. INFORMACJA O ZAŁĄCZONYCH FORMULARZACH")
    y = s.row(y, [(0.34, 36, "Liczba załączników PIT-D", "amount"),
                  (0.33, 37, "Liczba załączników PIT-O", "amount"),
                  (0.33, 38, "Liczba zgłoszeń NIP-1/NIP-3", "amount")])
    s.pit_d(y, 39)
    s.page_footer(1)


INCOME_ROWS = [("1. Wynagrodzenia ze stosunku pracy, zasiłki", [44, 45, 46, 47, 48]),
               ("2. Emerytury - renty krajowe i zagraniczne", [49, None, 50, None, 51]),
               ("3. Działalność wykonywana osobiście (art. 13)", [52, 53, 54, 55, 56]),
               ("4. Prawa majątkowe, prawa autorskie (art. 18)", [57, 58, 59, 60, 61]),
               ("5. Inne źródła", [62, 63, 64, 65, 66]),
               ("6. RAZEM", [67, 68, 69, None, 70])]


def income_table(s, y, title, offset):
    """The taxpayer's or the spouse's incomes, the text of a row nearer the frame."""
    return s.income_table(y, title, INCOME_ROWS, offset, text_top=3, pad=1)


def page2(s):
    s.page_start(2)
    y = 10.0
    y = s.band(y, "E. INFORMACJA O FORMIE PŁACENIA PODATKU")
    s.emit("R=%s,%s,%s,16|1|" % (fmt(L), fmt(y), fmt(W)))
    s.emit("T=%s,%s|Podatnik|Arial,6,B" % (fmt(L + 130), fmt(y + 0.5)))
    s.emit("T=%s,%s|Małżonek|Arial,6,B" % (fmt(L + 160), fmt(y + 0.5)))
    for dy, n, text in ((4, 42, "Opodatkowane w formie karty podatkowej"),
                        (10, 43, "Opodatkowane w formie ryczałtu, przychody z opłat za usługi duszpasterskie")):
        s.emit("T=%s,%s|%s|Arial,7" % (fmt(L + 2), fmt(y + dy), text))
        s.choice(L + 130, y + dy, n, "")
        s.choice(L + 160, y + dy, n + 200, "", s.joint)
    y += 18
    y = s.band(y, "F. DOCHODY I STRATY")
    y = income_table(s, y, "F.1. DOCHODY I STRATY PODATNIKA", 0)
    y += 2
    y = income_table(s, y, "F.2. DOCHODY I STRATY MAŁŻONKA", 27)
    y += 2
    y = s.band(y, "G. ODLICZENIA OD DOCHODU")
    y = s.heads(y)
    y = amounts(s, y, "Składki na ubezpieczenia społeczne", 98, 99)
    y = amounts(s, y, "Dochód po odliczeniu składek na ubezpieczenia społeczne", 100, 101)
    y = amounts(s, y, "Odliczenia od dochodu - wykazane w załączniku PIT-O", 102, 103)
    y = amounts(s, y, "Odliczenia od dochodu wydatków mieszkaniowych - wykazane w PIT-D", 104)
    y = amounts(s, y, "Wydatki mieszkaniowe do odliczenia w roku podatkowym", 105)
    y = amounts(s, y, "Wydatki mieszkaniowe do odliczenia w latach następnych", 106)
    y = amounts(s, y, "Dochód po odliczeniach", 107)
    s.page_footer(2)


def page3(s):
    s.page_start(3)
    y = 10.0
    y = s.band(y, "H. OBLICZENIE PODATKU")
    y = amounts(s, y, "Podstawa obliczenia podatku (po zaokrągleniu do pełnych złotych)", 108)
    y = amounts(s, y, "Obliczony podatek - zgodnie z art. 27 ust. 1-5 ustawy", 109)
    y = amounts(s, y, "Doliczenia do podatku", 110)
    y = amounts(s, y, "Podatek", 111)
    y += 2
    y = s.band(y, "I. ODLICZENIA OD PODATKU")
    y = s.heads(y)
    y = amounts(s, y, "Składka na powszechne ubezpieczenie zdrowotne", 112, 113)
    y = amounts(s, y, "Odliczenia od podatku wykazane w załączniku PIT-O", 114, 115)
    y = amounts(s, y, "Podatek po odliczeniach", 116)
    y = amounts(s, y, "Odliczenia wydatków mieszkaniowych wykazane w załączniku PIT-D", 117)
    y = amounts(s, y, "Ulgi mieszkaniowe do odliczenia w roku podatkowym", 118)
    y = amounts(s, y, "Ulgi mieszkaniowe do odliczenia w latach następnych", 119)
    y += 2
    y = s.band(y, "J. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO")
    y = amounts(s, y, "Podatek należny", 120)
    y = amounts(s, y, "Suma należnych zaliczek za rok (w tym pobranych przez płatników)", 121)
    y = amounts(s, y, "Do zapłaty - różnica pomiędzy podatkiem a sumą należnych zaliczek", 122)
    y = s.say(y, 122)
    y = amounts(s, y, "Nadpłata - różnica pomiędzy sumą należnych zaliczek a podatkiem", 123)
    y = s.say(y, 123)
    y += 2
    y = s.band(y, "K. ADRES ZAMIESZKANIA LUB POBYTU (dla celów korespondencji)")
    y = s.row(y, [(1.0, 124, "Kraj, miejscowość, ulica, nr domu, nr lokalu, kod pocztowy, poczta", "text")])
    y = s.row(y, [(1.0, 224, "", "text")])
    y += 2
    y = s.band(y, "L. DATA WYPEŁNIENIA ZEZNANIA I PODPISY")
    # The date at the top of its frame.
    s.signatures(y, 125, 0.3, ["Podpis podatnika", "Podpis małżonka"], line_h=BOX_H)
    s.page_footer(3)


def main():
    s = JointScript("PIT-37", 3, 206)
    s.unnumbered = {224}  # the address's second line
    s.opening("zeznania")
    page1(s)
    page2(s)
    page3(s)
    s.write(sys.argv[1])


main()
