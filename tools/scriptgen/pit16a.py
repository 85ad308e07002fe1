#!/usr/bin/env python3
"""Writes the PIT-16A print script (data/program/pit-16a.scr): the one page of the
paper form of 2000 on plain A4 - the header, the taxpayer's data, the month table with
January to June beside July to December, the date and the signature."""
import sys

from a4form import BOX_H, L, W, Script, fmt

MONTHS = ["Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień", "Wrzesień",
          "Październik", "Listopad", "Grudzień"]


def month_table(s, y):
    """Two halves side by side, each "Miesiąc", "Zapłacono", "Odliczono"; month m is
    paid in box 19 + 2(m - 1) and deducted in box 20 + 2(m - 1)."""
    half = W / 2
    shares = [0.30, 0.35, 0.35]
    for side in range(2):
        x = L + side * half
        for head, share in zip(["Miesiąc", "Zapłacono", "Odliczono"], shares):
            s.emit("B=%s,%s,%s,5|1|SHADE 235" % (fmt(x), fmt(y), fmt(half * share)))
            s.emit("T=%s,%s|%s|Arial,6,B" % (fmt(x + 1), fmt(y + 1.3), head))
            x += half * share
    y += 5
    for i in range(6):
        for side in range(2):
            m = 1 + i + 6 * side
            x = L + side * half
            s.label_cell(x, y, half * shares[0], "%d. %s" % (m, MONTHS[m - 1]), style="Arial,7,B")
            x += half * shares[0]
            for n in (19 + 2 * (m - 1), 20 + 2 * (m - 1)):
                s.box(x, y, half * shares[1], n, "", "amount")
                x += half * shares[1]
        y += BOX_H
    return y


def main():
    s = Script("PIT-16A", 1)
    s.emit("; Wydruk informacji PIT-16A za rok 2000 na czystym arkuszu A4.")
    s.emit("; Plik wygenerowany przez tools/scriptgen/pit16a.py.")
    s.emit("NAME=PIT-16A (2000)")
    s.page_start(1)
    s.header(["INFORMACJA O WYSOKOŚCI SKŁADKI NA UBEZPIECZENIE ZDROWOTNE ZAPŁACONEJ",
              "I ODLICZONEJ OD KARTY PODATKOWEJ W POSZCZEGÓLNYCH MIESIĄCACH",
              "ROKU PODATKOWEGO"],
             "Podstawa prawna: ustawa z dnia 20 listopada 1998 r. o zryczałtowanym podatku dochodowym "
             "od niektórych przychodów osiąganych przez osoby fizyczne",
             symbol_width=36)
    y = 28.0
    y = s.row(y, [(0.5, 1, "Numer identyfikacyjny podatnika (NIP)", "text"), (0.5, 4, "Za rok", "text")])
    y += 2
    y = s.band(y, "A. MIEJSCE SKŁADANIA INFORMACJI")
    y = s.row(y, [(1.0, 5, "Urząd skarbowy, do którego adresowana jest informacja", "text")])
    y += 2
    y = s.band(y, "B. DANE PODATNIKA")
    y = s.band(y, "B.1. DANE IDENTYFIKACYJNE", 5)
    y = s.row(y, [(0.4, 6, "Nazwisko", "text"), (0.35, 7, "Pierwsze imię", "text"),
                  (0.25, 8, "Data urodzenia", "text")])
    y = s.band(y, "B.2. ADRES ZAMIESZKANIA", 5)
    y = s.row(y, [(0.25, 9, "Kraj", "text"), (0.25, 10, "Województwo", "text"), (0.25, 11, "Powiat", "text"),
                  (0.25, 12, "Gmina", "text")])
    y = s.row(y, [(0.6, 13, "Ulica", "text"), (0.2, 14, "Nr domu", "text"), (0.2, 15, "Nr lokalu", "text")])
    y = s.row(y, [(0.5, 16, "Miejscowość", "text"), (0.2, 17, "Kod pocztowy", "text"), (0.3, 18, "Poczta", "text")])
    y += 2
    y = s.band(y, "C. KWOTY SKŁADEK NA UBEZPIECZENIE ZDROWOTNE ZAPŁACONE I ODLICZONE OD KARTY PODATKOWEJ")
    y = month_table(s, y)
    y += 2
    y = s.band(y, "D. DATA WYPEŁNIENIA INFORMACJI I PODPIS PODATNIKA")
    y = s.row(y, [(0.35, 45, "Data wypełnienia (dzień, miesiąc, rok)", "text")], h=14)
    s.emit("R=%s,%s,%s,14|1|" % (fmt(L + W * 0.35), fmt(y - 14), fmt(W * 0.65)))
    s.emit("T=%s,%s|Podpis podatnika|Arial,5" % (fmt(L + W * 0.35 + 0.8), fmt(y - 13.5)))
    s.page_footer(1)
    s.write(sys.argv[1])


main()
