#!/usr/bin/env python3
"""Writes the PIT-M print script (data/program/pit-m.scr): the one page of the
attachment on plain A4 - the header, the taxpayer, the children's incomes and losses by
source, and the part of them added to the parent's income."""
import sys

from a4form import YEAR
from a4table import NIP, TableScript


def main():
    s = TableScript("PIT-M", 1)
    s.opening("załącznika")
    s.page_start(1)
    s.attachment_header(["INFORMACJA O DOCHODACH MAŁOLETNICH DZIECI PODLEGAJĄCYCH",
                         "ŁĄCZNEMU OPODATKOWANIU Z DOCHODAMI RODZICÓW"], "zeznania PIT-36", "art. 7 ust. 1")
    y = 28.0
    y = s.row(y, [(0.5, 1, "Numer identyfikacyjny podatnika (NIP)", NIP, None),
                  (0.5, 2, "Za rok", YEAR, None)])
    y += 2
    y = s.band(y, "A. DANE IDENTYFIKACYJNE")
    y = s.person(y, 3, address=False, date_label="Data ur (DD.MM.RRRR)")
    y += 2
    y = s.band(y, "B. DOCHODY MAŁOLETNICH DZIECI")
    y = s.band(y, "B.1. Dochody i straty małoletnich dzieci", 5)
    shares = [0.25] + [0.15] * 5
    y = s.heads(y, shares, ["Źródła przychodów", "Przychód", "Koszty", "Dochód", "Strata", "Zaliczka"])
    rows = [("1. Renty krajowe i zagraniczne", [6, None, 7, None, 8]),
            ("2. Najem lub dzierżawa", [9, 10, 11, 12, 13]),
            ("3. Prawa majątkowe", [14, 15, 16, 17, 18]),
            ("4. Inne źródła", [19, 20, 21, 22, 23]),
            ("6. RAZEM", [24, 25, 26, None, 27])]
    for text, numbers in rows:
        y = s.described(y, text, shares, numbers, bold=text.startswith("6."))
    y += 2
    y = s.band(y, "B.2. Dochody i należna zaliczka od dochodów małoletnich dzieci", 5)
    y = s.choices(y, "Prawo pobierania pożytków z dochodu dzieci przysługuje:",
                  [(28, "obojgu rodzicom"), (128, "tylko jednemu rodzicowi")], step=70)
    shares = [0.5, 0.25, 0.25]
    y = s.heads(y, shares, [None, "Kwota dochodu", "Kwota zaliczki"])
    y = s.described(y, "Dochody małoletnich dzieci podlegające łącznemu opodatkowaniu oraz należna zaliczka",
                    shares, [29, 30], bold=True)
    s.page_footer(1)
    s.write(sys.argv[1])


main()
