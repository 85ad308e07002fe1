"""Drawing blocks for the attachments' print scripts, on top of the page blocks of
a4form: rows of a wrapped description with amount boxes beside it, table heads, choice
questions, and the condition of the spouse's values (they print only while the spouse
is named). The masked kinds (NIP, DATE, POSTCODE) are a4form's."""
import math

from a4form import BOX_H, DATE, L, NIP, POSTCODE, W, Script, fmt  # noqa: F401 (kinds for the attachments)

PT = 0.3528  # millimetres a point


def text_height(text, width, size):
    """About how high a text of this font size wraps within the width."""
    per_line = max(1, int(width / (size * PT * 0.52)))
    lines = max(1, math.ceil(len(text) * 1.08 / per_line))
    return lines * size * PT * 1.25


def spouse_named(surname_box):
    """The condition of a spouse's value: the spouse's surname is filled."""
    return "[%d]<>''" % surname_box


class TableScript(Script):
    def attachment_header(self, titles, attached_to, articles):
        """The header of an attachment: its title, what it is attached to, and the
        articles of the income tax act it rests on."""
        self.header(titles + ["Załącznik do " + attached_to],
                    "Podstawa prawna: %s ustawy z dnia 26 lipca 1991 r. o podatku dochodowym od osób fizycznych"
                    % articles, symbol_width=36)

    def wrapped(self, x, y, w, text, size=6, bold=False):
        self.emit("T=%s,%s,%s|%s|Arial,%d%s" % (fmt(x), fmt(y), fmt(w), text, size, ",B" if bold else ""))

    def wide_band(self, y, title, size=7):
        """A grey band whose title may take several lines."""
        h = max(6.0, text_height(title, W - 3, size) + 2)
        self.emit("B=%s,%s,%s,%s|0|SHADE 215" % (fmt(L), fmt(y), fmt(W), fmt(h)))
        self.emit("R=%s,%s,%s,%s|1|" % (fmt(L), fmt(y), fmt(W), fmt(h)))
        self.wrapped(L + 1.5, y + 1.2, W - 3, title, size, True)
        return y + h

    def heads(self, y, shares, heads, h=6.0, x=L):
        """Column heads on a light grey from x on: one text a column, None leaves a
        column blank."""
        for share, head in zip(shares, heads):
            w = W * share
            self.emit("B=%s,%s,%s,%s|1|SHADE 235" % (fmt(x), fmt(y), fmt(w), fmt(h)))
            if head:
                self.wrapped(x + 1, y + 1, w - 2, head, 6, True)
            x += w
        return y + h

    def described(self, y, text, shares, boxes, kind="amount", bold=False, min_h=BOX_H):
        """A table row: the description wrapped in the first column, then one box a
        column; a box is a number, (number, condition), or None for a shaded cell."""
        h = max(min_h, text_height(text, W * shares[0] - 2, 6) + 2)
        self.emit("R=%s,%s,%s,%s|1|" % (fmt(L), fmt(y), fmt(W * shares[0]), fmt(h)))
        self.wrapped(L + 1, y + 1, W * shares[0] - 2, text, 6, bold)
        self.amount_cells(L + W * shares[0], y, [W * share for share in shares[1:]], boxes, h, kind)
        return y + h

    def choices(self, y, text, options, step=None, vertical=False):
        """A framed line: the question, then the squares (number, label) side by side,
        or one under another."""
        step = step or (W - 6) / len(options)
        text_h = text_height(text, W - 2, 6)
        h = text_h + 7 + (5 * (len(options) - 1) if vertical else 0)
        self.emit("R=%s,%s,%s,%s|1|" % (fmt(L), fmt(y), fmt(W), fmt(h)))
        self.wrapped(L + 1, y + 0.8, W - 2, text, 6)
        x, oy = L + 3, y + text_h + 2
        for n, label in options:
            self.choice(x, oy, n, label)
            if vertical:
                oy += 5
            else:
                x += step
        return y + h
