#!/usr/bin/env python3
"""Writes the PIT-36 print script (data/program/pit-36.scr, UTF-8 with CR LF; the build
installs it in code page 1250). The four pages of the paper form of 2000 on plain A4:
the header, the lettered sections on grey bands, every box a frame with its number
and label, values inside, the amounts due or overpaid also in words, "Strona N z 4"
at the foot. The spouse's part prints only for joint taxation (box 306).

Every page is complete in itself (the print manager reads a script with a page filter),
so blocks repeated on several pages are written out by this generator."""
import sys

from a4form import BOX_H, L, W, Script, fmt

JOINT = "IF {[306]='X'} "


class Pit36Script(Script):
    def value(self, n, x, y, w, kind, spouse, h=BOX_H):
        cond = JOINT if spouse else ""
        if kind == "amount":
            self.emit("%sP%d=%s,%s,RE||Arial,9" % (cond, n, fmt(x + w - 1.5), fmt(y + h - 5.2)))
        else:
            self.emit("%sP%d=%s,%s,%sX||Arial,9" % (cond, n, fmt(x + 1.5), fmt(y + h - 5.2), fmt(w - 3)))

    def frame(self, x, y, w, n, label, kind="text", spouse=False, h=BOX_H):
        self.emit("; poz. %d" % n)
        self.emit("R=%s,%s,%s,%s|1|" % (fmt(x), fmt(y), fmt(w), fmt(h)))
        self.caption(x, y, n, label)
        self.value(n, x, y, w, kind, spouse, h)

    def cells(self, y, cells, h=BOX_H):
        """cells: (width share, number, label, kind, spouse); the shares add up to 1."""
        x = L
        for share, n, label, kind, spouse in cells:
            self.frame(x, y, W * share, n, label, kind, spouse, h)
            x += W * share
        return y + h

    def choice(self, x, y, n, label, spouse=False):
        """A square with the number and label beside it; "X" inside when chosen."""
        self.emit("R=%s,%s,3.5,3.5|1|" % (fmt(x), fmt(y)))
        self.emit("%sP%d=%s,%s,C||Arial,8,B" % (JOINT if spouse else "", n, fmt(x + 1.75), fmt(y - 0.2)))
        if label:
            self.emit("T=%s,%s|%d. %s|Arial,7" % (fmt(x + 4.5), fmt(y + 0.2), n, label))

    def choices(self, y, title, items):
        """A frame with a title and a row of squares: (x offset, number, label)."""
        self.emit("R=%s,%s,%s,9|1|" % (fmt(L), fmt(y), fmt(W)))
        self.emit("T=%s,%s|%s|Arial,6" % (fmt(L + 0.8), fmt(y + 0.5), title))
        for dx, n, label in items:
            self.choice(L + dx, y + 4, n, label)
        return y + 9

    def heads(self, y, share=0.52):
        """"Podatnik" and "Małżonek" above the two amount columns."""
        self.emit("T=%s,%s|Podatnik|Arial,6,B" % (fmt(L + W * share + 1), fmt(y + 0.5)))
        self.emit("T=%s,%s|Małżonek|Arial,6,B" % (fmt(L + W * (share + (1 - share) / 2) + 1), fmt(y + 0.5)))
        return y + 3.5

    def amounts(self, y, text, taxpayer, spouse=None, share=0.52, h=BOX_H):
        """A described row with the taxpayer's amount box and, when given, the spouse's."""
        self.label_cell(L, y, W * share, text, h)
        w = W * (1 - share) / 2
        self.frame(L + W * share, y, w, taxpayer, "", "amount", False, h)
        if spouse:
            self.frame(L + W * share + w, y, w, spouse, "", "amount", True, h)
        return y + h

    def say(self, y, n):
        """The amount of box n in words, under its row, when it is above zero. The value
        carries the thousands separator, which the words do not read: the blanks go first."""
        number, var = "KWOTA%d" % n, "SLOWNIE%d" % n
        self.emit("SET %s=STR [%d]-' '-' '-' '" % (number, n))
        self.emit("SET %s=STR %s" % (var, number))
        self.emit("EVAL SAY %s" % var)
        self.emit("R=%s,%s,%s,7|1|" % (fmt(L), fmt(y), fmt(W)))
        self.emit("T=%s,%s|Słownie złotych:|Arial,5" % (fmt(L + 0.8), fmt(y + 0.5)))
        self.emit("IF {EVAL %s > 0} T=%s,%s,%sX|STR %s|Arial,8,I" % (number, fmt(L + 20), fmt(y + 2), fmt(W - 22), var))
        return y + 7


def page1(s):
    s.page_start(1)
    s.header(["ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY)",
              "W ROKU PODATKOWYM 2000"],
             "Podstawa prawna: art. 45 ust. 1 ustawy z dnia 26 lipca 1991 r. o podatku dochodowym od osób fizycznych")
    y = 28.0
    y = s.cells(y, [(0.3, 1, "Numer identyfikacyjny podatnika (NIP)", "text", False),
                    (0.3, 2, "NIP małżonka", "text", True),
                    (0.4, 5, "Rok", "text", False)])
    y = s.choices(y, "Sposób opodatkowania (zaznaczyć właściwy kwadrat):",
                  [(3, 6, "indywidualnie"), (50, 306, "wspólnie z małżonkiem"),
                   (115, 406, "osoba samotnie wychowująca dzieci")])
    y += 2
    y = s.band(y, "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA")
    y = s.cells(y, [(1.0, 7, "Urząd skarbowy, do którego adresowane jest zeznanie", "text", False)])
    y = s.choices(y, "Cel złożenia formularza:", [(3, 8, "złożenie zeznania"), (60, 208, "korekta zeznania")])
    y += 2
    y = s.band(y, "B. DANE IDENTYFIKACYJNE I ADRES ZAMIESZKANIA")
    for title, first, spouse in (("C.1. DANE PODATNIKA", 12, False), ("C.2. DANE MAŁŻONKA", 24, True)):
        y = s.band(y, title, 5)
        y = s.cells(y, [(0.4, first, "Nazwisko", "text", spouse), (0.35, first + 1, "Pierwsze imię", "text", spouse),
                        (0.25, first + 2, "Data urodzenia", "text", spouse)])
        y = s.cells(y, [(0.34, first + 3, "Województwo", "text", spouse), (0.33, first + 4, "Powiat", "text", spouse),
                        (0.33, first + 5, "Gmina", "text", spouse)])
        y = s.cells(y, [(0.6, first + 6, "Ulica", "text", spouse), (0.2, first + 7, "Nr domu", "text", spouse),
                        (0.2, first + 8, "Nr lokalu", "text", spouse)])
        y = s.cells(y, [(0.5, first + 9, "Miejscowość", "text", spouse),
                        (0.2, first + 10, "Kod pocztowy", "text", spouse),
                        (0.3, first + 11, "Poczta", "text", spouse)])
    y += 2
    y = s.band(y, "D. INFORMACJA O ZAŁĄCZONYCH FORMULARZACH")
    y = s.cells(y, [(1 / 6, 36, "PIT-C", "amount", False), (1 / 6, 37, "PIT-D", "amount", False),
                    (1 / 6, 38, "PIT-M", "amount", False), (1 / 6, 39, "PIT-O", "amount", False),
                    (1 / 6, 40, "NIP-1/NIP-3", "amount", False), (1 / 6, 41, "Sprawozd. finansowe", "amount", False)])
    y = s.choices(y, "Załącznik PIT-D składa:", [(3, 42, "brak PIT-D"), (50, 242, "podatnik"), (100, 342, "małżonek")])
    y = s.choices(y, "PIT-D dołączono do formularza (jeśli innego niż wypełniany):",
                  [(3, 43, "nie dotyczy"), (50, 243, "PIT-28"), (90, 343, "PIT-36"), (130, 443, "PIT-37")])
    y = s.cells(y, [(0.22, 44, "NIP małżonka (PIT-D)", "text", False), (0.26, 244, "Nazwisko", "text", False),
                    (0.22, 344, "Pierwsze imię", "text", False), (0.30, 444, "Urząd skarbowy", "text", False)])
    s.page_footer(1)


def income_table(s, y, title, offset):
    y = s.band(y, title, 5)
    heads = ["Źródła przychodów", "Przychód", "Koszty uzyskania", "Dochód", "Strata", "Zaliczka"]
    shares = [0.30, 0.14, 0.14, 0.14, 0.14, 0.14]
    spouse = offset > 0
    x = L
    for head, share in zip(heads, shares):
        s.emit("R=%s,%s,%s,5|1|" % (fmt(x), fmt(y), fmt(W * share)))
        s.emit("T=%s,%s|%s|Arial,6,B" % (fmt(x + 1), fmt(y + 1.3), head))
        x += W * share
    y += 5
    rows = [("1. Wynagrodzenia ze stosunku pracy, zasiłki", [50, 51, 52, 53, 54]),
            ("2. Emerytury - renty krajowe i zagraniczne", [55, None, 56, None, 57]),
            ("3. Pozarolnicza działalność gospodarcza, wolny zawód", [58, 59, 60, 61, 62]),
            ("4. Działy specjalne produkcji rolnej", [63, 64, 65, 66, 67]),
            ("5. Działalność wykonywana osobiście (art. 13)", [68, 69, 70, 71, 72]),
            ("6. Najem lub dzierżawa", [73, 74, 75, 76, 77]),
            ("7. Kapitały pieniężne, prawa majątkowe (art. 18)", [78, 79, 80, 81, 82]),
            ("8. Inne źródła", [83, 84, 85, 86, 87]),
            ("9. RAZEM", [88, 89, 90, None, 91])]
    h = 8.0
    for text, numbers in rows:
        s.label_cell(L, y, W * shares[0], text, h, "Arial,6,B" if text.startswith("9.") else "Arial,6")
        x = L + W * shares[0]
        for n, share in zip(numbers, shares[1:]):
            w = W * share
            if n is None:
                s.emit("B=%s,%s,%s,%s|1|SHADE 200" % (fmt(x), fmt(y), fmt(w), fmt(h)))
            else:
                s.frame(x, y, w, n + offset, "", "amount", spouse, h)
            x += w
        y += h
    return y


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
        s.choice(L + 171, y, n + 200, "", True)
        y += 5.5
    y += 2
    y = s.band(y, "F. DOCHODY I STRATY")
    y = income_table(s, y, "F.1. DOCHODY I STRATY PODATNIKA", 0)
    y += 2
    y = income_table(s, y, "F.2. DOCHODY I STRATY MAŁŻONKA", 42)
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
    y = s.cells(y, [(1.0, 1140, "Straty z lat (opis)", "text", False)], h=h)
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
    y = s.cells(y, [(1.0, 202, "Kraj, miejscowość, ulica, nr domu, nr lokalu, kod pocztowy, poczta", "text", False)])
    y = s.cells(y, [(1.0, 1202, "", "text", False)])
    y += 2
    y = s.band(y, "N. DATA WYPEŁNIENIA ZEZNANIA I PODPISY")
    y = s.cells(y, [(0.3, 203, "Data wypełnienia (dzień, miesiąc, rok)", "text", False)], h=14)
    s.emit("R=%s,%s,%s,14|1|" % (fmt(L + W * 0.3), fmt(y - 14), fmt(W * 0.35)))
    s.emit("T=%s,%s|Podpis podatnika|Arial,5" % (fmt(L + W * 0.3 + 0.8), fmt(y - 13.5)))
    s.emit("R=%s,%s,%s,14|1|" % (fmt(L + W * 0.65), fmt(y - 14), fmt(W * 0.35)))
    s.emit("T=%s,%s|Podpis małżonka|Arial,5" % (fmt(L + W * 0.65 + 0.8), fmt(y - 13.5)))
    s.page_footer(4)


def main():
    s = Pit36Script("PIT-36", 4)
    s.emit("; Wydruk zeznania PIT-36 za rok 2000 na czystym arkuszu A4.")
    s.emit("; Plik wygenerowany przez tools/scriptgen/pit36.py.")
    s.emit("NAME=PIT-36 (2000)")
    page1(s)
    page2(s)
    page3(s)
    page4(s)
    s.write(sys.argv[1])


main()
