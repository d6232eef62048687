"""Small SVG writer shared by Flockstead's art generators.

Only what SDL_image's rasteriser draws well: paths, circles, ellipses, rects, polygons and linear or
radial gradients, all styled with plain attributes.
"""

import math
import os

# The one palette of the game (docs/art.md lists it with its uses).
PALETTE = {
    "ink": "#5a3d2b",  # soft outline brown
    "cream": "#fff7e6",
    "white": "#ffffff",
    "grass": "#7fd05a",
    "grass_dark": "#54a83f",
    "grass_light": "#b4e87a",
    "leaf": "#3f8f3a",
    "sky": "#8fd8ff",
    "sky_light": "#e4f7ff",
    "wood": "#d08f52",
    "wood_dark": "#9c6236",
    "gold": "#ffd23f",
    "gold_dark": "#e89a1c",
    "red": "#ff6b5b",
    "red_dark": "#d94132",
    "blue": "#4fb3ff",
    "blue_dark": "#2a7fd4",
    "green": "#62cf4c",
    "green_dark": "#3b9a32",
    "purple": "#b27cff",
    "purple_dark": "#7a4bd0",
    "pink": "#ff9ec4",
    "grey": "#c4c4c4",
    "grey_dark": "#8e8e8e",
    "steel": "#9fb3c8",
    "steel_dark": "#61758c",
}

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))


def mix(a, b, t):
    """Blends two #rrggbb colours, t = 0 gives a, 1 gives b."""
    ca = [int(a[i : i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i : i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def shade(colour, t):
    """Darkens a colour towards the outline ink (t > 0) or lightens it towards white (t < 0)."""
    return mix(colour, PALETTE["ink"], t) if t >= 0 else mix(colour, "#ffffff", -t)


def grey(colour):
    """The colour as a light grey of the same brightness: the disabled look."""
    r, g, b = (int(colour[i : i + 2], 16) for i in (1, 3, 5))
    v = round(0.3 * r + 0.59 * g + 0.11 * b)
    v = round(150 + (v / 255) * 90)
    return "#%02x%02x%02x" % (v, v, v)


def _attrs(attrs):
    parts = []
    for key, value in attrs.items():
        if value is None:
            continue
        if isinstance(value, float):
            value = ("%.2f" % value).rstrip("0").rstrip(".")
        parts.append('%s="%s"' % (key.replace("_", "-"), value))
    return " ".join(parts)


def tag(name, **attrs):
    return "<%s %s/>" % (name, _attrs(attrs))


def circle(cx, cy, r, fill, **attrs):
    return tag("circle", cx=float(cx), cy=float(cy), r=float(r), fill=fill, **attrs)


def ellipse(cx, cy, rx, ry, fill, **attrs):
    return tag("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill=fill, **attrs)


def rect(x, y, w, h, fill, r=0, **attrs):
    return tag("rect", x=float(x), y=float(y), width=float(w), height=float(h), rx=float(r), fill=fill, **attrs)


def path(d, fill, **attrs):
    return tag("path", d=d, fill=fill, **attrs)


def polygon(points, fill, **attrs):
    return tag("polygon", points=" ".join("%.1f,%.1f" % p for p in points), fill=fill, **attrs)


def outline(width, colour=None):
    """Attributes of a soft outline."""
    return {"stroke": colour or PALETTE["ink"], "stroke_width": float(width), "stroke_linejoin": "round",
            "stroke_linecap": "round"}


def group(children, **attrs):
    return "<g %s>%s</g>" % (_attrs(attrs), "".join(children))


def star_points(cx, cy, outer, inner, count=5, rotation=-90.0):
    points = []
    for i in range(count * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(rotation + i * 180.0 / count)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def rounded_star(cx, cy, outer, inner, count=5):
    """A star with rounded tips, as a path."""
    pts = star_points(cx, cy, outer, inner, count)
    d = "M%.1f,%.1f " % pts[0]
    for i in range(1, len(pts) + 1):
        d += "L%.1f,%.1f " % pts[i % len(pts)]
    return d + "Z"


def blob(cx, cy, radii, lobes, phase=0.0):
    """Circles on an ellipse: the lobes of a fleece or a cloud, as (x, y, r) triples."""
    rx, ry, r = radii
    out = []
    for i in range(lobes):
        a = phase + 2 * math.pi * i / lobes
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a), r))
    return out


def outlined_union(circles, fill, ink, width, core=None):
    """Draws overlapping circles (and an optional core ellipse) as one shape with one soft outline."""
    under = [circle(x, y, r + width, ink) for x, y, r in circles]
    over = [circle(x, y, r, fill) for x, y, r in circles]
    if core:
        cx, cy, rx, ry = core
        under.append(ellipse(cx, cy, rx + width, ry + width, ink))
        over.append(ellipse(cx, cy, rx, ry, fill))
    return "".join(under + over)


class Svg:
    """One picture: its size in canvas units, gradient definitions and shapes."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._ids = 0

    def linear(self, stops, x1=0.0, y1=0.0, x2=0.0, y2=1.0):
        self._ids += 1
        gid = "g%d" % self._ids
        stop_tags = "".join(
            tag("stop", offset=float(o), stop_color=c, stop_opacity=float(a)) for o, c, a in _stops(stops))
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' %
                         (gid, _percent(x1), _percent(y1), _percent(x2), _percent(y2), stop_tags))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        self._ids += 1
        gid = "g%d" % self._ids
        stop_tags = "".join(
            tag("stop", offset=float(o), stop_color=c, stop_opacity=float(a)) for o, c, a in _stops(stops))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>' %
                         (gid, _percent(cx), _percent(cy), _percent(r), stop_tags))
        return "url(#%s)" % gid

    def radial_at(self, stops, cx, cy, r):
        """A radial gradient fixed in the picture's own units, shared by every shape that uses it."""
        self._ids += 1
        gid = "g%d" % self._ids
        stop_tags = "".join(
            tag("stop", offset=float(o), stop_color=c, stop_opacity=float(a)) for o, c, a in _stops(stops))
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%g" cy="%g" r="%g">%s'
                         '</radialGradient>' % (gid, cx, cy, r, stop_tags))
        return "url(#%s)" % gid

    def add(self, *items):
        self.body.extend(items)
        return self

    def text(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' %
                (self.width, self.height, self.width, self.height))
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return head + defs + "".join(self.body) + "</svg>\n"

    def write(self, resource_path):
        file_path = os.path.join(ROOT, resource_path + ".svg")
        os.makedirs(os.path.dirname(file_path), exist_ok=True)
        with open(file_path, "w", encoding="utf-8") as out:
            out.write(self.text())
        return file_path


def _percent(fraction):
    # Gradient geometry as a share of the shape's box; the rasteriser reads plain numbers as canvas units.
    return "%g%%" % (fraction * 100)


def _stops(stops):
    for stop in stops:
        if len(stop) == 2:
            yield stop[0], stop[1], 1.0
        else:
            yield stop


def is_dark(colour):
    r, g, b = (int(colour[i : i + 2], 16) for i in (1, 3, 5))
    return 0.3 * r + 0.59 * g + 0.11 * b < 128
