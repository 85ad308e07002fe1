"""Drawing blocks of the declarations a couple may file together (PIT-36, PIT-37), on
top of the page blocks of a4form: the taxpayer's and the spouse's data, their incomes
and losses by source, and lines with the taxpayer's and the spouse's amounts side by
side. The spouse's values print only for joint taxation, that is while the square of
joint taxation holds "X"."""
from a4form import BOX_H, NIP_HASH, L, W, Script, fmt

INCOME_HEADS = ["Źródła przychodów", "Przychód", "Koszty uzyskania", "Dochód", "Strata", "Zaliczka"]
INCOME_SHARES = [0.30, 0.14, 0.14, 0.14, 0.14, 0.14]
AMOUNTS_SHARE = 0.52  # the width of a line's text beside the two amount columns


class JointScript(Script):
    def __init__(self, symbol, pages, joint_box):
        super().__init__(symbol, pages)
        self.joint = "[%d]='X'" % joint_box  # the condition of the spouse's values

    def people(self, y):
        """The taxpayer's data and address (boxes 12 to 23), then the spouse's (24 to 35)."""
        for title, first, cond in (("C.1. DANE PODATNIKA", 12, None), ("C.2. DANE MAŁŻONKA", 24, self.joint)):
            y = self.band(y, title, 5)
            y = self.person(y, first, cond)
        return y

    def pit_d(self, y, first):
        """Who files the attachment PIT-D (boxes first, first + 200, first + 300), the
        return it is attached to when another one (first + 1 ...) and, then, the
        spouse's data from that return (first + 2 ...)."""
        y = self.choice_frame(y, "Załącznik PIT-D składa:",
                              [(3, first, "brak PIT-D"), (50, first + 200, "podatnik"),
                               (100, first + 300, "małżonek")])
        n = first + 1
        y = self.choice_frame(y, "PIT-D dołączono do formularza (jeśli innego niż wypełniany):",
                              [(3, n, "nie dotyczy"), (50, n + 200, "PIT-28"), (90, n + 300, "PIT-36"),
                               (130, n + 400, "PIT-37")])
        n = first + 2
        return self.row(y, [(0.22, n, "NIP małżonka (PIT-D)", NIP_HASH), (0.26, n + 200, "Nazwisko", "text"),
                            (0.22, n + 300, "Pierwsze imię", "text"), (0.30, n + 400, "Urząd skarbowy", "text")])

    def heads(self, y):
        """"Podatnik" and "Małżonek" above the two amount columns."""
        self.emit("T=%s,%s|Podatnik|Arial,6,B" % (fmt(L + W * AMOUNTS_SHARE + 1), fmt(y + 0.5)))
        self.emit("T=%s,%s|Małżonek|Arial,6,B" % (fmt(L + W * (AMOUNTS_SHARE + (1 - AMOUNTS_SHARE) / 2) + 1),
                                                  fmt(y + 0.5)))
        return y + 3.5

    def amounts(self, y, text, taxpayer, spouse=None, h=BOX_H, text_top=None):
        """A line with the taxpayer's amount box and, when given, the spouse's."""
        boxes = [taxpayer] + ([(spouse, self.joint)] if spouse else [])
        return self.line(y, text, boxes, AMOUNTS_SHARE, 2, h, text_top)

    def income_table(self, y, title, rows, offset, h=BOX_H, text_top=None, pad=1.5):
        """Incomes and losses by source under their band: rows of (text, the
        taxpayer's box numbers, None for a shaded cell); the spouse's table has the
        numbers offset. The last row, the total, in bold."""
        y = self.band(y, title, 5)
        widths = [W * share for share in INCOME_SHARES]
        y = self.column_heads(L, y, widths, INCOME_HEADS, shaded=False)
        cond = self.joint if offset else None
        for i, (text, numbers) in enumerate(rows):
            style = "Arial,6,B" if i == len(rows) - 1 else "Arial,6"
            self.label_cell(L, y, widths[0], text, h, style, text_top, pad)
            self.amount_cells(L + widths[0], y, widths[1:], [n and n + offset for n in numbers], h, cond=cond)
            y += h
        return y
