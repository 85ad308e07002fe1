#!/usr/bin/env python3
"""Writes the PIT-36 print script (data/program/pit-36.scr, UTF-8 with CR LF; the build
installs it in code page 1250). The four pages of the paper form of 2000 on plain A4:
the header, the lettered sections on grey bands, every box a frame with its number
and label, values inside, the amounts due or overpaid also in words, "Strona N z 4"
at the foot. The spouse's part prints only for joint taxation (box 306).

Every page is complete in itself (the print manager reads a script with a page filter),
so blocks repeated on several pages are written out by this generator."""
import sys

from a4form import NIP, YEAR, L, W, fmt
from a4joint import JointScript


def page1(s):
    s.page_start(1)
    s.header(["ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY)",
              "W ROKU PODATKOWYM 2000"],
             "Podstawa prawna: art. 45 ust. 1 ustawy z dnia 26 lipca 1991 r. o podatku dochodowym od osób fizycznych")
    y = 28.0
    y = s.row(y, [(0.3, 1, "Numer identyfikacyjny podatnika (NIP)", NIP),
                  (0.3, 2, "NIP małżonka", NIP, s.joint),
                  (0.4, 5, "Rok", YEAR)])
    y = s.choice_frame(y, "Sposób opodatkowania (zaznaczyć właściwy kwadrat):",
                       [(3, 6, "indywidualnie"), (50, 306, "wspólnie z małżonkiem"),
                        (115, 406, "osoba samotnie wychowująca dzieci")])
    y += 2
    y = s.band(y, "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA")
    y = s.row(y, [(1.0, 7, "Urząd skarbowy, do którego adresowane jest zeznanie", "text")])
    y = s.choice_frame(y, "Cel złożenia formularza:", [(3, 8, "złożenie zeznania"), (60, 208, "korekta zeznania")])
    y += 2
    y = s.band(y, "B. DANE IDENTYFIKACYJNE I ADRES ZAMIESZKANIA")
    y = s.people(y)
    y += 2
    y = s.band(y, "D. INFORMACJA O ZAŁĄCZONYCH FORMULARZACH")
    y = s.row(y, [(1 / 6, 36, "PIT-C", "amount"), (1 / 6, 37, "PIT-D", "amount"),
                  (1 / 6, 38, "PIT-M", "amount"), (1 / 6, 39, "PIT-O", "amount"),
                  (1 / 6, 40, "NIP-1/NIP-3", "amount"), (1 / 6, 41, "Sprawozd. finansowe", "amount")])
    s.pit_d(y, 42)
    s.page_footer(1)


INCOME_ROWS = [("1. Wynagrodzenia ze stosunku pracy, zasiłki", [50, 51, 52, 53, 54]),
               ("2. Emerytury - renty krajowe i zagraniczne", [55, None, 56, None, 57]),
               ("3. Pozarolnicza działalność gospodarcza, wolny zawód", [58, 59, 60, 61, 62]),
               ("4. Działy specjalne produkcji rolnej", [63, 64, 65, 66, 67]),
               ("5. Działalność wykonywana osobiście (art. 13)", [68, 69, 70, 71, 72]),
               ("6. Najem lub dzierżawa", [73, 74, 75, 76, 77]),
               ("7. Kapitały pieniężne, prawa majątkowe (art. 18)", [78, 79, 80, 81, 82]),
               ("8. Inne źródła", [83, 84, 85, 86, 87]),
               ("9. RAZEM", [88, 89, 90, None, 91])]


def page2(s):
    s.page_start(2)
    y = 10.0
    y = s.band(y, "E. INFORMACJA O FORMIE PŁACENIA PODATKU (dochody)")
    rows = [(45, "Uzyskane z pozarolniczej działalności gospodarczej opodatkowanej na zasadach ogólnych"),
            (46, "Uzyskane z działów specjalnych produkcji rolnej (PIT-7)"),
            (47, "Opodatkowane w formie karty podatkowej, ryczałtu, przychody z opłat za usługi duszpasterskie"),
            (48, "Pochodzące wyłącznie z emerytury lub renty zagranicznej"),
            (49, "Inne opodatkowane na zasadach ogólnych wykazane w zeznaniach PIT-5, PIT-13, PIT-51 lub PIT-52")]
    s.emit("R=%s,%s,%s,%s|1|" % (fmt(L), fmt(y), fmt(W), fmt(4 + 5.5 * len(rows))))
    s.emit("T=%s,%s|Podatnik|Arial,6,B" % (fmt(L + 150), fmt(y + 0.5)))
    s.emit("T=%s,%s|Małżonek|Arial,6,B" % (fmt(L + 170), fmt(y + 0.5)))
    y += 4
    for n, text in rows:
        s.emit("T=%s,%s,140X|%s|Arial,6" % (fmt(L + 2), fmt(y), text))
        s.choice(L + 151, y, n, "")
        s.choice(L + 171, y, n + 200, "", s.joint)
        y += 5.5
    y += 2
    y = s.band(y, "F. DOCHODY I STRATY")
    y = s.income_table(y, "F.1. DOCHODY I STRATY PODATNIKA", INCOME_ROWS, 0, h=8)
    y += 2
    y = s.income_table(y, "F.2. DOCHODY I STRATY MAŁŻONKA", INCOME_ROWS, 42, h=8)
    s.page_footer(2)


def page3(s):
    s.page_start(3)
    y = 10.0
    h = 8.0
    y = s.band(y, "F.3. DOCHODY MAŁOLETNICH DZIECI")
    y = s.heads(y)
    y = s.amounts(y, "Dochód - wykazany w załączniku PIT-M", 134, 135, h=h)
    y = s.amounts(y, "Należna zaliczka (w tym pobrana przez płatnika) wykazana w załączniku PIT-M", 136, 137, h=h)
    y += 2
    y = s.band(y, "G. ODLICZENIE DOCHODU ZWOLNIONEGO, STRAT I SKŁADEK ZUS")
    y = s.heads(y)
    y = s.amounts(y, "Dochód zwolniony od podatku wykazany w załączniku PIT-C", 138, 139, h=h)
    y = s.amounts(y, "Straty z lat ubiegłych", 140, 141, h=h)
    y = s.row(y, [(1.0, 1140, "Straty z lat (opis)", "text")], h=h)
    y = s.amounts(y, "Składki na ubezpieczenia społeczne", 142, 143, h=h)
    y = s.amounts(y, "Dochód po odliczeniu dochodu zwolnionego, strat i składek ZUS", 144, 145, h=h)
    y += 2
    y = s.band(y, "H. ODLICZENIA OD DOCHODU / ZWOLNIENIE")
    y = s.heads(y)
    y = s.amounts(y, "Odliczenia od dochodu wykazane w załączniku PIT-O", 146, 147, h=h)
    y = s.amounts(y, "Wydatki inwestycyjne i dodatkowa obniżka niepokryte dochodem lat ubiegłych", 148, 149, h=h)
    y = s.amounts(y, "Wydatki inwestycyjne oraz dodatkowa obniżka do odliczenia w roku podatkowym", 150, 151, h=h)
    y = s.amounts(y, "Wydatki inwestycyjne do odliczenia w latach następnych", 152, 153, h=h)
    y = s.amounts(y, "Odliczenia od dochodu wydatków mieszkaniowych - wykazanych w PIT-D", 154, h=h)
    y = s.amounts(y, "Wydatki mieszkaniowe do odliczenia w roku podatkowym", 155, h=h)
    y = s.amounts(y, "Wydatki mieszkaniowe do odliczenia w latach następnych", 156, h=h)
    y = s.amounts(y, "Ulgi inwestycyjne na podstawie art. 26a ustawy (bez premii inwestycyjnej)", 157, 158, h=h)
    y = s.amounts(y, "Premia inwestycyjna, w tym dodatkowa obniżka z art. 5 ust. 1 ustawy", 159, 160, h=h)
    y = s.amounts(y, "Dochód zwolniony na podstawie przepisów dot. specjalnych stref ekonomicznych", 161, 162, h=h)
    y += 2
    y = s.band(y, "I. KWOTY ZWIĘKSZAJĄCE PODSTAWĘ OPODATKOWANIA / ZMNIEJSZAJĄCE STRATĘ")
    y = s.heads(y)
    rows = [(163, "Utrata prawa do ulg inwestycyjnych - z pozarolniczej działalności gospodarczej"),
            (165, "- z działów specjalnych produkcji rolnej"),
            (167, "Utrata prawa do zwolnienia - działalność w specjalnej strefie ekonomicznej"),
            (169, "Kwoty wpływające na zwiększenie podstawy opodatkowania"),
            (171, "Kwoty wpływające na zmniejszenie straty - z działalności gospodarczej"),
            (173, "- z działów specjalnych produkcji rolnej"),
            (175, "Strata po zmniejszeniach - z pozarolniczej działalności gospodarczej"),
            (177, "- z działów specjalnych produkcji rolnej")]
    for n, text in rows:
        y = s.amounts(y, text, n, n + 1, h=h)
    s.page_footer(3)


def page4(s):
    s.page_start(4)
    y = 10.0
    y = s.band(y, "J. OBLICZENIE PODATKU")
    y = s.heads(y)
    y = s.amounts(y, "Dochód do opodatkowania", 179)
    y = s.amounts(y, "Dochody zwolnione osiągnięte za granicą zwiększające stopę procentową", 180, 181)
    y = s.amounts(y, "Podstawa obliczenia podatku (po zaokrągleniu do pełnych złotych)", 182)
    y = s.amounts(y, "Obliczony podatek - zgodnie z art. 27 ust. 1-5 ustawy", 183)
    y = s.amounts(y, "Doliczenia do podatku", 184)
    y = s.amounts(y, "Podatek zapłacony za granicą (art. 27 ust. 6 ustawy) przeliczony na złote", 185, 186)
    y = s.amounts(y, "Podatek", 187)
    y += 2
    y = s.band(y, "K. ODLICZENIA OD PODATKU")
    y = s.heads(y)
    y = s.amounts(y, "Składka na powszechne ubezpieczenie zdrowotne", 188, 189)
    y = s.amounts(y, "Odliczenia od podatku wykazane w załączniku PIT-O", 190, 191)
    y = s.amounts(y, "Odliczenia wydatków mieszkaniowych wykazane w załączniku PIT-D", 192)
    y = s.amounts(y, "Ulgi mieszkaniowe do odliczenia w roku podatkowym", 193)
    y = s.amounts(y, "Ulgi mieszkaniowe do odliczenia w latach następnych", 194)
    y += 2
    y = s.band(y, "L. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO")
    y = s.heads(y)
    y = s.amounts(y, "Podatek po odliczeniach", 195)
    y = s.amounts(y, "Zryczałtowany podatek dochodowy od remanentu likwidacyjnego", 196, 197)
    y = s.amounts(y, "Podatek należny", 198)
    y = s.amounts(y, "Suma należnych zaliczek za rok (w tym pobranych przez płatników)", 199)
    y = s.amounts(y, "Do zapłaty - różnica pomiędzy podatkiem a sumą należnych zaliczek", 200)
    y = s.say(y, 200)
    y = s.amounts(y, "Nadpłata - różnica pomiędzy sumą należnych zaliczek a podatkiem", 201)
    y = s.say(y, 201)
    y += 2
    y = s.band(y, "M. ADRES ZAMIESZKANIA LUB POBYTU (dla celów korespondencji)")
    y = s.row(y, [(1.0, 202, "Kraj, miejscowość, ulica, nr domu, nr lokalu, kod pocztowy, poczta", "text")])
    y = s.row(y, [(1.0, 1202, "", "text")])
    y += 2
    y = s.band(y, "N. DATA WYPEŁNIENIA ZEZNANIA I PODPISY")
    s.signatures(y, 203, 0.3, ["Podpis podatnika", "Podpis małżonka"])
    s.page_footer(4)


def main():
    s = JointScript("PIT-36", 4, 306)
    s.opening("zeznania")
    page1(s)
    page2(s)
    page3(s)
    page4(s)
    s.write(sys.argv[1])


main()
