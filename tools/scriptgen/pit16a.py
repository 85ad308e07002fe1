#!/usr/bin/env python3
"""Writes the PIT-16A print script (data/program/pit-16a.scr): the one page of the
paper form of 2000 on plain A4 - the header, the taxpayer's data, the month table with
January to June beside July to December, the date and the signature."""
import sys

from a4form import BOX_H, NIP, YEAR, L, W, Script

MONTHS = ["Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień", "Wrzesień",
          "Październik", "Listopad", "Grudzień"]


def month_table(s, y):
    """Two halves side by side, each "Miesiąc", "Zapłacono", "Odliczono"; month m is
    paid in box 19 + 2(m - 1) and deducted in box 20 + 2(m - 1)."""
    half = W / 2
    widths = [half * share for share in (0.30, 0.35, 0.35)]
    for side in range(2):
        s.column_heads(L + side * half, y, widths, ["Miesiąc", "Zapłacono", "Odliczono"])
    y += 5
    for i in range(6):
        for side in range(2):
            m = 1 + i + 6 * side
            x = L + side * half
            s.label_cell(x, y, widths[0], "%d. %s" % (m, MONTHS[m - 1]), style="Arial,7,B")
            s.amount_cells(x + widths[0], y, widths[1:], [19 + 2 * (m - 1), 20 + 2 * (m - 1)])
        y += BOX_H
    return y


def main():
    s = Script("PIT-16A", 1)
    s.opening("informacji")
    s.page_start(1)
    s.header(["INFORMACJA O WYSOKOŚCI SKŁADKI NA UBEZPIECZENIE ZDROWOTNE ZAPŁACONEJ",
              "I ODLICZONEJ OD KARTY PODATKOWEJ W POSZCZEGÓLNYCH MIESIĄCACH",
              "ROKU PODATKOWEGO"],
             "Podstawa prawna: ustawa z dnia 20 listopada 1998 r. o zryczałtowanym podatku dochodowym "
             "od niektórych przychodów osiąganych przez osoby fizyczne",
             symbol_width=36)
    y = 28.0
    y = s.row(y, [(0.5, 1, "Numer identyfikacyjny podatnika (NIP)", NIP), (0.5, 4, "Za rok", YEAR)])
    y += 2
    y = s.band(y, "A. MIEJSCE SKŁADANIA INFORMACJI")
    y = s.row(y, [(1.0, 5, "Urząd skarbowy, do którego adresowana jest informacja", "text")])
    y += 2
    y = s.band(y, "B. DANE PODATNIKA")
    y = s.band(y, "B.1. DANE IDENTYFIKACYJNE", 5)
    y = s.person(y, 6, address=False)
    y = s.band(y, "B.2. ADRES ZAMIESZKANIA", 5)
    y = s.address(y, 9)
    y += 2
    y = s.band(y, "C. KWOTY SKŁADEK NA UBEZPIECZENIE ZDROWOTNE ZAPŁACONE I ODLICZONE OD KARTY PODATKOWEJ")
    y = month_table(s, y)
    y += 2
    y = s.band(y, "D. DATA WYPEŁNIENIA INFORMACJI I PODPIS PODATNIKA")
    s.signatures(y, 45, 0.35, ["Podpis podatnika"])
    s.page_footer(1)
    s.write(sys.argv[1])


main()
