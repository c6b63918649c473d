"""Small SVG helpers the sprite scripts draw with: numbers written short, the document
around a drawing, outlined shapes, lines, stars, gradients and a fixed random sequence.

Each helper writes its element on one line, attributes always in the same order, so that
the same drawing gives the same bytes on every run and the committed art can be checked.
"""
import math

from palette import OUTLINE

OUTLINE_WIDTH = 6  # in a 256-unit sprite


def fmt(value):
    """A coordinate with at most one decimal and no trailing zeros: 12, 12.5."""
    return f"{value:.1f}".rstrip("0").rstrip(".")


def points_text(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def document(width, height, body, defs="", sized=True):
    """The whole file. A sized one also states its width and height; an unsized one leaves
    them to the view box."""
    head = f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width} {height}"'
    head += f' width="{width}" height="{height}">\n' if sized else ">\n"
    if defs:
        head += f"<defs>\n{defs}</defs>\n"
    return head + body + "</svg>\n"


def stroke(color, width, round_caps=False):
    text = f'stroke="{color}" stroke-width="{fmt(width)}" stroke-linejoin="round"'
    if round_caps:
        text += ' stroke-linecap="round"'
    return text


class Shapes:
    """Filled shapes with an outline (the dark one unless told otherwise; none when the
    stroke is None), with round joins and, when asked, round line ends."""

    def __init__(self, round_caps=False):
        self.round_caps = round_caps

    def paint(self, fill, stroke_color=OUTLINE, width=OUTLINE_WIDTH, opacity=None):
        text = f'fill="{fill}"'
        if stroke_color:
            text += " " + stroke(stroke_color, width, self.round_caps)
        if opacity is not None:
            text += f' opacity="{opacity}"'
        return text

    def circle(self, cx, cy, r, fill, stroke=OUTLINE, width=OUTLINE_WIDTH, opacity=None):
        return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" {self.paint(fill, stroke, width, opacity)}/>\n'

    def ellipse(self, cx, cy, rx, ry, fill, stroke=OUTLINE, width=OUTLINE_WIDTH, opacity=None):
        return (
            f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" '
            f"{self.paint(fill, stroke, width, opacity)}/>\n"
        )

    def rect(self, x, y, w, h, fill, rx=0, stroke=OUTLINE, width=OUTLINE_WIDTH, opacity=None):
        return (
            f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(rx)}" '
            f"{self.paint(fill, stroke, width, opacity)}/>\n"
        )

    def polygon(self, points, fill, stroke=OUTLINE, width=OUTLINE_WIDTH, opacity=None):
        return f'<polygon points="{points_text(points)}" {self.paint(fill, stroke, width, opacity)}/>\n'

    def path(self, d, fill="none", stroke=OUTLINE, width=OUTLINE_WIDTH, opacity=None):
        return f'<path d="{d}" {self.paint(fill, stroke, width, opacity)}/>\n'

    def star(self, cx, cy, outer, inner, count, fill, stroke=OUTLINE, width=OUTLINE_WIDTH, turn=-90,
             opacity=None):
        return self.polygon(star_points(cx, cy, outer, inner, count, turn), fill, stroke, width, opacity)


def polyline(points, color, width, opacity=None):
    """An open line with round ends and joins, unfilled."""
    faded = f' opacity="{opacity}"' if opacity is not None else ""
    return (
        f'<polyline points="{points_text(points)}" fill="none" stroke="{color}" stroke-width="{fmt(width)}" '
        f'stroke-linecap="round" stroke-linejoin="round"{faded}/>\n'
    )


def segment(x1, y1, x2, y2, color=OUTLINE, width=OUTLINE_WIDTH):
    """A straight line with round ends."""
    return (
        f'<line x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}" '
        f'stroke="{color}" stroke-width="{fmt(width)}" stroke-linecap="round"/>\n'
    )


def gradient(name, top, bottom):
    """A vertical gradient for <defs>, filled in as url(#name)."""
    return (
        f'<linearGradient id="{name}" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
        "</linearGradient>\n"
    )


def star_points(cx, cy, outer, inner, count=5, turn=-90):
    """The corners of a star of count tips, the first tip at the angle turn (degrees)."""
    points = []
    for i in range(count * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180 / count)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def flip(body):
    """Mirrors a 256-wide drawing so that it faces left."""
    return f'<g transform="translate(256 0) scale(-1 1)">\n{body}</g>\n'


class Scatter:
    """A fixed sequence of pseudo-random numbers, so the art is the same on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % (1 << 31)
        return self.state / (1 << 31)

    def between(self, low, high):
        return low + (high - low) * self.next()
