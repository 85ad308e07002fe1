#!/usr/bin/env python3
"""Writes the PIT-O print script (data/program/pit-o.scr): the two pages of the
attachment on plain A4 - the taxpayer and the spouse, the deductions from income
(section B) and from the tax (section C), each in a taxpayer's and a spouse's column.
The spouse's values print only while the spouse is named (box 7)."""
import sys

from a4form import YEAR, L, W
from a4table import DATE, NIP, TableScript, spouse_named

SPOUSE = spouse_named(7)
EXPENSE_ROWS = (33, 35, 38, 40, 42, 44)  # the taxpayer's deduction in a row of C.2; the expenses 500 on


def page1(s):
    s.page_start(1)
    s.attachment_header(["INFORMACJA O ODLICZENIACH OD DOCHODU I PODATKU"],
                        "zeznania PIT-36, PIT-37 lub informacji PIT-28", "art. 26 i art. 27a")
    y = 28.0
    y = s.row(y, [(0.4, 3, "Informacja o odliczeniach od dochodu i podatku w roku:", YEAR, None)])
    y += 2
    y = s.band(y, "A. DANE IDENTYFIKACYJNE")
    for title, boxes, cond in (("A.1. DANE PODATNIKA", (1, 4, 5, 6), None), ("A.3. DANE MAŁŻONKA", (2, 7, 8, 9), SPOUSE)):
        y = s.band(y, title, 5)
        nip, surname, name, born = boxes
        y = s.row(y, [(0.25, nip, "NIP", NIP, cond), (0.3, surname, "Nazwisko", "text", cond),
                      (0.25, name, "Pierwsze imię", "text", cond),
                      (0.2, born, "Data ur (DD.MM.RRRR)", DATE, cond)])
    y += 2
    y = s.band(y, "B. ODLICZENIA OD DOCHODU (PRZYCHODU)")
    y = s.band(y, "B.1. Odliczenia na podstawie art.26 ust.1 pkt.1,3 i 9 ustawy", 5)
    shares = [0.6, 0.2, 0.2]
    y = s.heads(y, shares, [None, "Podatnik", "Małżonek"])
    rows = [("1. Darowizny", 10),
            ("2. Renty i inne trwałe ciężary oparte na tytule prawnym oraz alimenty (z wyjątkiem alimentów na "
             "rzecz dzieci w wysokości ustalonej w wyroku alimentacyjnym)", 12),
            ("3. Składki na rzecz organizacji, do których przynależność podatnika jest obowiązkowa", 14),
            ("4. Wydatki na cele rehabilitacyjne ponoszone przez osobę niepełnosprawną lub podatnika, na którego "
             "utrzymaniu są takie osoby", 16),
            ("5. Kwota o którą zgodnie z prawem górniczym została obniżona podstawowa opłata eksploatacyjna za "
             "wydobywanie kopalin", 18),
            ("6. Zwrot nienależnie pobranych emerytur i rent oraz zasiłków z ubezpieczenia społecznego, jeżeli nie "
             "zostały potrącone przez organ rentowy", 20),
            ("7. Zwrot nienależnie pobranych świadczeń, które uprzednio zwiększały dochód podlegający "
             "opodatkowaniu, jeżeli nie zostały potrącone przez płatnika", 22)]
    for text, n in rows:
        y = s.described(y, text, shares, [n, (n + 1, SPOUSE)])
    # Row 8 names the other deductions in its own text box under the description.
    top = y
    y = s.described(y, "8. Inne odliczenia nie wymienione wyżej", shares, [25, (26, SPOUSE)], min_h=18)
    s.box(L + 1.5, top + 5, W * shares[0] - 3, 24, "Rodzaj odliczenia", "text", h=11)
    y += 2
    y = s.band(y, "B.2. RAZEM ODLICZENIA", 5)
    y = s.described(y, "Razem odliczenia od dochodu (suma kwot z wierszy od 1. do 8. części B.1.)", shares,
                    [27, (28, SPOUSE)], bold=True)
    s.page_footer(1)


def page2(s):
    s.page_start(2)
    y = 10.0
    y = s.band(y, "C. ODLICZENIA OD PODATKU")
    y = s.band(y, "C.1. ODLICZENIA OD PODATKU", 5)
    shares = [0.6, 0.2, 0.2]
    y = s.heads(y, shares, [None, "Podatnik", "Małżonek"])
    y = s.described(y, "1. Ulgi na wyszkolenie uczniów lub z tytułu zatrudnienia pracowników w celu nauki zawodu",
                    shares, [29, (30, SPOUSE)])
    y = s.described(y, "2. Ulgi inwestycyjne przyznane na podst. ustawy z dnia 19.12.1975 o ulgach inwestycyjnych "
                       "(Dz.U.45 poz.230)", shares, [31, (32, SPOUSE)])
    y += 2
    y = s.wide_band(y, "C.2. ODLICZENIA OD PODATKU - na podstawie art.27a ust.1. pkt.3 ustawy (art.14 ustawy z dnia "
                       "20.11.1998, Dz.U. nr 144 poz.930).")
    shares = [0.4, 0.15, 0.15, 0.15, 0.15]
    # Two rows of heads: the person over the pair of columns, then what each column holds.
    s.heads(y, [0.4], ["Rodzaj wydatku"], h=11)
    s.heads(y, [0.3, 0.3], ["Podatnik", "Małżonek"], h=5, x=L + W * 0.4)
    y = s.heads(y + 5, shares[1:], ["Wydatki", "Odliczenie", "Wydatki", "Odliczenie"], x=L + W * 0.4)
    rows = [("1. Wydatki na dojazd dzieci do szkół podstawowych, zawodowych i średnich położonych poza miejscem "
             "zamieszkania", 33),
            ("2. Wydatki na zakup przyrządów i pomocy naukowych, programów komputerowych oraz wydawnictw fachowych "
             "bezpośrednio związanych z wykonywanym zawodem i wykonywaną pracą", 35),
            ("3. Wydatki na odpłatne kształcenie dzieci własnych i przysposobionych w szkołach podstawowych, "
             "zawodowych i średnich", 38),
            ("4. Wydatki na odpłatne świadczenia zdrowotne", 40),
            ("5. Wydatki na odpłatne dokształcanie i doskonalenie zawodowe podatnika", 42),
            ("6. Wydatki na odpłatne kształcenie w szkołach wyższych", 44)]
    for text, n in rows:
        assert n in EXPENSE_ROWS
        top = y
        y = s.described(y, text, shares, [500 + n, n, (501 + n, SPOUSE), (n + 1, SPOUSE)],
                        min_h=20 if n == 38 else 9)
        if n == 38:
            # The number of children, whose count sets the limit of row 3.
            s.box(L + 1.5, top + 9, W * 0.2, 37, "Liczba dzieci", "amount", h=10)
    y += 2
    y = s.band(y, "C.3. RAZEM ODLICZENIA OD PODATKÓW", 5)
    shares = [0.6, 0.2, 0.2]
    y = s.heads(y, shares, [None, "Podatnik", "Małżonek"])
    y = s.described(y, "Razem odliczenia od podatku (suma kwot z części C.1 i C.2)",
                    shares, [46, (47, SPOUSE)], bold=True)
    s.page_footer(2)


def main():
    s = TableScript("PIT-O", 2)
    # The expenses of C.2 beside their deductions: the paper form numbers the rows only.
    s.unnumbered = {500 + n + spouse for n in EXPENSE_ROWS for spouse in (0, 1)}
    s.opening("załącznika")
    page1(s)
    page2(s)
    s.write(sys.argv[1])


main()
