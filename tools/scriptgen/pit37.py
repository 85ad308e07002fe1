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

L, R = 10.0, 200.0          # left and right edge of the form
W = R - L
BOX_H = 9.0
out = []


def emit(line=""):
    out.append(line)


def fmt(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def band(y, title, h=6.0):
    emit("B=%s,%s,%s,%s|0|SHADE 215" % (fmt(L), fmt(y), fmt(W), fmt(h)))
    emit("R=%s,%s,%s,%s|1|" % (fmt(L), fmt(y), fmt(W), fmt(h)))
    emit("T=%s,%s|%s|Arial,8,B" % (fmt(L + 1.5), fmt(y + 1.2), title))
    return y + h


def caption(x, y, n, label):
    head = ("poz. %d" % n) if n else ""
    if label:
        head = (head + " " + label).strip()
    if head:
        emit("T=%s,%s|%s|Arial,5" % (fmt(x + 0.8), fmt(y + 0.5), head))


def value_line(n, x, y, w, kind, spouse):
    cond = "IF {[206]='X'} " if spouse else ""
    if kind == "amount":
        emit("%sP%d=%s,%s,RE|%s|Arial,9" % (cond, n, fmt(x + w - 1.5), fmt(y + 3.8), ""))
    elif kind == "count":
        emit("%sP%d=%s,%s,RE||Arial,9" % (cond, n, fmt(x + w - 1.5), fmt(y + 3.8)))
    else:
        emit("%sP%d=%s,%s,%sX||Arial,9" % (cond, n, fmt(x + 1.5), fmt(y + 3.8), fmt(w - 3)))


def box(x, y, w, n, label, kind="text", spouse=False, h=BOX_H):
    emit("; poz. %d" % n)
    emit("R=%s,%s,%s,%s|1|" % (fmt(x), fmt(y), fmt(w), fmt(h)))
    caption(x, y, n, label)
    value_line(n, x, y, w, kind, spouse)


def choice(x, y, n, label, spouse=False):
    """A square with the number and label beside it; "X" inside when chosen."""
    cond = "IF {[206]='X'} " if spouse else ""
    emit("R=%s,%s,3.5,3.5|1|" % (fmt(x), fmt(y)))
    emit("%sP%d=%s,%s,C||Arial,8,B" % (cond, n, fmt(x + 1.75), fmt(y - 0.2)))
    emit("T=%s,%s|%d. %s|Arial,7" % (fmt(x + 4.5), fmt(y + 0.2), n, label))


def row(y, cells, h=BOX_H):
    """cells: (width share, number, label, kind, spouse); shares add up to 1."""
    x = L
    for share, n, label, kind, spouse in cells:
        w = W * share
        box(x, y, w, n, label, kind, spouse, h)
        x += w
    return y + h


def labelled_amount(y, text, boxes, label_share=0.52):
    """A row: description on the left, one or two amount boxes on the right."""
    emit("R=%s,%s,%s,%s|1|" % (fmt(L), fmt(y), fmt(W * label_share), fmt(BOX_H)))
    emit("T=%s,%s,%sX|%s|Arial,7" % (fmt(L + 1.5), fmt(y + 2.8), fmt(W * label_share - 3), text))
    x = L + W * label_share
    share = (1 - label_share) / 2
    for n, spouse in boxes:
        w = W * share
        box(x, y, w, n, "", "amount", spouse)
        x += w
    return y + BOX_H


def page_start(number):
    emit()
    emit("; ---------------------------------------------------------------- strona %d" % number)
    emit("PAGE")
    # Read with every page, as lines before the first page are left out.
    emit("MEASURE=MM")
    emit("FORM=A4")
    emit("FONT=Arial,9")


def page_footer(number):
    emit("L=%s,285,%s,0" % (fmt(L), fmt(W)))
    emit("T=%s,286.5|PIT-37 (2000)|Arial,7" % fmt(L))
    emit("T=%s,286.5,R|Strona %d z 3|Arial,7" % (fmt(R), number))


def header():
    emit("B=%s,10,%s,16|0|SHADE 235" % (fmt(L), fmt(W)))
    emit("R=%s,10,%s,16|2|" % (fmt(L), fmt(W)))
    emit("T=%s,11.5|PIT-37|Arial,20,B" % fmt(L + 3))
    emit("T=%s,12|ZEZNANIE O WYSOKOŚCI OSIĄGNIĘTEGO DOCHODU (PONIESIONEJ STRATY)|Arial,9,B" % fmt(L + 42))
    emit("T=%s,17|W ROKU PODATKOWYM 2000|Arial,9,B" % fmt(L + 42))
    emit("T=%s,21.5,%sX|Podstawa prawna: art. 45 ust. 1 ustawy z dnia 26 lipca 1991 r. o podatku dochodowym od osób fizycznych|Arial,6"
         % (fmt(L + 42), fmt(W - 44)))


def page1():
    page_start(1)
    header()
    y = 28.0
    y = row(y, [(0.3, 1, "Numer identyfikacyjny podatnika (NIP)", "text", False),
                (0.3, 2, "NIP małżonka", "text", True),
                (0.4, 5, "Rok", "text", False)])
    emit("R=%s,%s,%s,12|1|" % (fmt(L), fmt(y), fmt(W)))
    emit("T=%s,%s|Sposób opodatkowania (zaznaczyć właściwy kwadrat):|Arial,6" % (fmt(L + 0.8), fmt(y + 0.5)))
    choice(L + 3, y + 5, 6, "indywidualnie")
    choice(L + 50, y + 5, 206, "wspólnie z małżonkiem")
    choice(L + 115, y + 5, 306, "osoba samotnie wychowująca dzieci")
    y += 14
    y = band(y, "A. MIEJSCE I CEL SKŁADANIA ZEZNANIA")
    y = row(y, [(1.0, 7, "Urząd skarbowy, do którego adresowane jest zeznanie", "text", False)])
    emit("R=%s,%s,%s,9|1|" % (fmt(L), fmt(y), fmt(W)))
    emit("T=%s,%s|Cel złożenia formularza:|Arial,6" % (fmt(L + 0.8), fmt(y + 0.5)))
    choice(L + 3, y + 4, 8, "złożenie zeznania")
    choice(L + 60, y + 4, 208, "korekta zeznania")
    y += 11
    for title, first, spouse in (("C.1. DANE PODATNIKA", 12, False), ("C.2. DANE MAŁŻONKA", 24, True)):
        if first == 12:
            y = band(y, "B. DANE IDENTYFIKACYJNE I ADRES ZAMIESZKANIA")
        y = band(y, title, 5)
        y = row(y, [(0.4, first, "Nazwisko", "text", spouse), (0.35, first + 1, "Pierwsze imię", "text", spouse),
                    (0.25, first + 2, "Data urodzenia", "text", spouse)])
        y = row(y, [(0.34, first + 3, "Województwo", "text", spouse), (0.33, first + 4, "Powiat", "text", spouse),
                    (0.33, first + 5, "Gmina", "text", spouse)])
        y = row(y, [(0.6, first + 6, "Ulica", "text", spouse), (0.2, first + 7, "Nr domu", "text", spouse),
                    (0.2, first + 8, "Nr lokalu", "text", spouse)])
        y = row(y, [(0.5, first + 9, "Miejscowość", "text", spouse), (0.2, first + 10, "Kod pocztowy", "text", spouse),
                    (0.3, first + 11, "Poczta", "text", spouse)])
    y += 2
    y = band(y, "D. INFORMACJA O ZAŁĄCZONYCH FORMULARZACH")
    y = row(y, [(0.34, 36, "Liczba załączników PIT-D", "count", False),
                (0.33, 37, "Liczba załączników PIT-O", "count", False),
                (0.33, 38, "Liczba zgłoszeń NIP-1/NIP-3", "count", False)])
    emit("R=%s,%s,%s,9|1|" % (fmt(L), fmt(y), fmt(W)))
    emit("T=%s,%s|Załącznik PIT-D składa:|Arial,6" % (fmt(L + 0.8), fmt(y + 0.5)))
    choice(L + 3, y + 4, 39, "brak PIT-D")
    choice(L + 50, y + 4, 239, "podatnik")
    choice(L + 100, y + 4, 339, "małżonek")
    y += 9
    emit("R=%s,%s,%s,9|1|" % (fmt(L), fmt(y), fmt(W)))
    emit("T=%s,%s|PIT-D dołączono do formularza (jeśli innego niż wypełniany):|Arial,6" % (fmt(L + 0.8), fmt(y + 0.5)))
    choice(L + 3, y + 4, 40, "nie dotyczy")
    choice(L + 50, y + 4, 240, "PIT-28")
    choice(L + 90, y + 4, 340, "PIT-36")
    choice(L + 130, y + 4, 440, "PIT-37")
    y += 9
    y = row(y, [(0.22, 41, "NIP małżonka (PIT-D)", "text", False), (0.26, 241, "Nazwisko", "text", False),
                (0.22, 341, "Pierwsze imię", "text", False), (0.30, 441, "Urząd skarbowy", "text", False)])
    page_footer(1)


def income_table(y, title, offset):
    y = band(y, title, 5)
    heads = ["Źródła przychodów", "Przychód", "Koszty uzyskania", "Dochód", "Strata", "Zaliczka"]
    shares = [0.30, 0.14, 0.14, 0.14, 0.14, 0.14]
    spouse = offset > 0
    x = L
    for head, share in zip(heads, shares):
        emit("R=%s,%s,%s,5|1|" % (fmt(x), fmt(y), fmt(W * share)))
        emit("T=%s,%s|%s|Arial,6,B" % (fmt(x + 1), fmt(y + 1.3), head))
        x += W * share
    y += 5
    rows = [("1. Wynagrodzenia ze stosunku pracy, zasiłki", [44, 45, 46, 47, 48]),
            ("2. Emerytury - renty krajowe i zagraniczne", [49, None, 50, None, 51]),
            ("3. Działalność wykonywana osobiście (art. 13)", [52, 53, 54, 55, 56]),
            ("4. Prawa majątkowe, prawa autorskie (art. 18)", [57, 58, 59, 60, 61]),
            ("5. Inne źródła", [62, 63, 64, 65, 66]),
            ("6. RAZEM", [67, 68, 69, None, 70])]
    for text, numbers in rows:
        emit("R=%s,%s,%s,%s|1|" % (fmt(L), fmt(y), fmt(W * shares[0]), fmt(BOX_H)))
        emit("T=%s,%s,%sX|%s|Arial,6%s" % (fmt(L + 1), fmt(y + 3), fmt(W * shares[0] - 2), text,
                                           ",B" if text.startswith("6.") else ""))
        x = L + W * shares[0]
        for n, share in zip(numbers, shares[1:]):
            w = W * share
            if n is None:
                emit("B=%s,%s,%s,%s|1|SHADE 200" % (fmt(x), fmt(y), fmt(w), fmt(BOX_H)))
            else:
                box(x, y, w, n + offset, "", "amount", spouse)
            x += w
        y += BOX_H
    return y


def page2():
    page_start(2)
    y = 10.0
    y = band(y, "E. INFORMACJA O FORMIE PŁACENIA PODATKU")
    emit("R=%s,%s,%s,16|1|" % (fmt(L), fmt(y), fmt(W)))
    emit("T=%s,%s|Podatnik|Arial,6,B" % (fmt(L + 130), fmt(y + 0.5)))
    emit("T=%s,%s|Małżonek|Arial,6,B" % (fmt(L + 160), fmt(y + 0.5)))
    emit("T=%s,%s|Opodatkowane w formie karty podatkowej|Arial,7" % (fmt(L + 2), fmt(y + 4)))
    choice(L + 130, y + 4, 42, "")
    choice(L + 160, y + 4, 242, "", True)
    emit("T=%s,%s|Opodatkowane w formie ryczałtu, przychody z opłat za usługi duszpasterskie|Arial,7" % (fmt(L + 2), fmt(y + 10)))
    choice(L + 130, y + 10, 43, "")
    choice(L + 160, y + 10, 243, "", True)
    y += 18
    y = band(y, "F. DOCHODY I STRATY")
    y = income_table(y, "F.1. DOCHODY I STRATY PODATNIKA", 0)
    y += 2
    y = income_table(y, "F.2. DOCHODY I STRATY MAŁŻONKA", 27)
    y += 2
    y = band(y, "G. ODLICZENIA OD DOCHODU")
    emit("T=%s,%s|Podatnik|Arial,6,B" % (fmt(L + W * 0.52 + 1), fmt(y + 0.5)))
    emit("T=%s,%s|Małżonek|Arial,6,B" % (fmt(L + W * 0.76 + 1), fmt(y + 0.5)))
    y += 3.5
    y = labelled_amount(y, "Składki na ubezpieczenia społeczne", [(98, False), (99, True)])
    y = labelled_amount(y, "Dochód po odliczeniu składek na ubezpieczenia społeczne", [(100, False), (101, True)])
    y = labelled_amount(y, "Odliczenia od dochodu - wykazane w załączniku PIT-O", [(102, False), (103, True)])
    y = labelled_amount(y, "Odliczenia od dochodu wydatków mieszkaniowych - wykazane w PIT-D", [(104, False)])
    y = labelled_amount(y, "Wydatki mieszkaniowe do odliczenia w roku podatkowym", [(105, False)])
    y = labelled_amount(y, "Wydatki mieszkaniowe do odliczenia w latach następnych", [(106, False)])
    y = labelled_amount(y, "Dochód po odliczeniach", [(107, False)])
    page_footer(2)


def page3():
    page_start(3)
    y = 10.0
    y = band(y, "H. OBLICZENIE PODATKU")
    y = labelled_amount(y, "Podstawa obliczenia podatku (po zaokrągleniu do pełnych złotych)", [(108, False)])
    y = labelled_amount(y, "Obliczony podatek - zgodnie z art. 27 ust. 1-5 ustawy", [(109, False)])
    y = labelled_amount(y, "Doliczenia do podatku", [(110, False)])
    y = labelled_amount(y, "Podatek", [(111, False)])
    y += 2
    y = band(y, "I. ODLICZENIA OD PODATKU")
    emit("T=%s,%s|Podatnik|Arial,6,B" % (fmt(L + W * 0.52 + 1), fmt(y + 0.5)))
    emit("T=%s,%s|Małżonek|Arial,6,B" % (fmt(L + W * 0.76 + 1), fmt(y + 0.5)))
    y += 3.5
    y = labelled_amount(y, "Składka na powszechne ubezpieczenie zdrowotne", [(112, False), (113, True)])
    y = labelled_amount(y, "Odliczenia od podatku wykazane w załączniku PIT-O", [(114, False), (115, True)])
    y = labelled_amount(y, "Podatek po odliczeniach", [(116, False)])
    y = labelled_amount(y, "Odliczenia wydatków mieszkaniowych wykazane w załączniku PIT-D", [(117, False)])
    y = labelled_amount(y, "Ulgi mieszkaniowe do odliczenia w roku podatkowym", [(118, False)])
    y = labelled_amount(y, "Ulgi mieszkaniowe do odliczenia w latach następnych", [(119, False)])
    y += 2
    y = band(y, "J. OBLICZENIE ZOBOWIĄZANIA PODATKOWEGO")
    y = labelled_amount(y, "Podatek należny", [(120, False)])
    y = labelled_amount(y, "Suma należnych zaliczek za rok (w tym pobranych przez płatników)", [(121, False)])
    y = labelled_amount(y, "Do zapłaty - różnica pomiędzy podatkiem a sumą należnych zaliczek", [(122, False)])
    y = say_line(y, 122)
    y = labelled_amount(y, "Nadpłata - różnica pomiędzy sumą należnych zaliczek a podatkiem", [(123, False)])
    y = say_line(y, 123)
    y += 2
    y = band(y, "K. ADRES ZAMIESZKANIA LUB POBYTU (dla celów korespondencji)")
    y = row(y, [(1.0, 124, "Kraj, miejscowość, ulica, nr domu, nr lokalu, kod pocztowy, poczta", "text", False)])
    y = row(y, [(1.0, 224, "", "text", False)])
    y += 2
    y = band(y, "L. DATA WYPEŁNIENIA ZEZNANIA I PODPISY")
    y = row(y, [(0.3, 125, "Data wypełnienia (dzień, miesiąc, rok)", "text", False)], h=14)
    emit("R=%s,%s,%s,14|1|" % (fmt(L + W * 0.3), fmt(y - 14), fmt(W * 0.35)))
    emit("T=%s,%s|Podpis podatnika|Arial,5" % (fmt(L + W * 0.3 + 0.8), fmt(y - 13.5)))
    emit("R=%s,%s,%s,14|1|" % (fmt(L + W * 0.65), fmt(y - 14), fmt(W * 0.35)))
    emit("T=%s,%s|Podpis małżonka|Arial,5" % (fmt(L + W * 0.65 + 0.8), fmt(y - 13.5)))
    page_footer(3)


def say_line(y, n):
    """The amount of box n in words, under its row, when it is above zero. The value
    carries the thousands separator, which the words do not read: the blanks go first."""
    number, var = "KWOTA%d" % n, "SLOWNIE%d" % n
    emit("SET %s=STR [%d]-' '-' '-' '" % (number, n))
    emit("SET %s=STR %s" % (var, number))
    emit("EVAL SAY %s" % var)
    emit("R=%s,%s,%s,7|1|" % (fmt(L), fmt(y), fmt(W)))
    emit("T=%s,%s|Słownie złotych:|Arial,5" % (fmt(L + 0.8), fmt(y + 0.5)))
    emit("IF {EVAL %s > 0} T=%s,%s,%sX|STR %s|Arial,8,I" % (number, fmt(L + 20), fmt(y + 2), fmt(W - 22), var))
    return y + 7


def main():
    emit("; Wydruk zeznania PIT-37 za rok 2000 na czystym arkuszu A4.")
    emit("; Plik wygenerowany przez tools/scriptgen/pit37.py.")
    emit("NAME=PIT-37 (2000)")
    page1()
    page2()
    page3()
    text = "\r\n".join(out) + "\r\n"
    with open(sys.argv[1], "w", encoding="utf-8", newline="") as f:
        f.write(text)


main()
