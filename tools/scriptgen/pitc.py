#!/usr/bin/env python3
"""Writes the PIT-C print script (data/program/pit-c.scr): the one page of the
attachment on plain A4 - the header, the taxpayer, and the exempt share of the business
income worked out row by row."""
import sys

from a4table import NIP, TableScript


def main():
    s = TableScript("PIT-C", 1)
    s.opening("załącznika")
    s.page_start(1)
    s.header(["INFORMACJA O OBLICZENIU DOCHODU ZWOLNIONEGO OD PODATKU", "ZA ROK 2000",
              "Załącznik do zeznania PIT-36"],
             "Podstawa prawna: § 3 rozporządzenia Ministra Finansów z dnia 6 lutego 1989 r. "
             "(Dz.U. nr 3 poz. 20 z późn. zm.)", symbol_width=36)
    y = 28.0
    y = s.row(y, [(0.5, 1, "Numer identyfikacyjny podatnika (NIP)", NIP, None)])
    y += 2
    y = s.band(y, "A. DANE IDENTYFIKACYJNE")
    y = s.person(y, 2, address=False, date_label="Data ur (DD.MM.RRRR)")
    y += 2
    y = s.band(y, "B. OBLICZENIE KWOTY DOCHODU ZWOLNIONEGO OD PODATKU DOCHODOWEGO")
    shares = [0.7, 0.3]
    rows = [("Przychód z działalności gospodarczej podlegający opodatkowaniu", 5),
            ("Przychód z działalności objętej zwolnieniem", 6),
            ("RAZEM przychody", 7),
            ("Koszty uzyskania przychodu (łącznie z działalności opodatkowanej i zwolnionej)", 8),
            ("Dochód z działalności gospodarczej", 9),
            ("Udział procentowy przychodu zwolnionego z podatku w łącznym przychodzie (%)", 10),
            ("Dochód zwolniony od podatku", 11)]
    for text, n in rows:
        y = s.described(y, text, shares, [n], bold=n == 11)
    s.page_footer(1)
    s.write(sys.argv[1])


main()
