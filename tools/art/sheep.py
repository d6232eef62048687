"""The fifteen kinds of sheep: rig parts, portraits and wool pieces.

Every part faces left and is drawn in a frame shared by all kinds, so the rig places the parts of
every kind the same way and scales the whole sheep by the kind's size (the `scale` column, which the
sheep rig repeats in scenes/Rigs.cpp).
"""

from dataclasses import dataclass

from svg import PALETTE, Svg, blob, circle, ellipse, group, is_dark, mix, outline, outlined_union, path, rect, shade

INK = PALETTE["ink"]


@dataclass
class Kind:
    fleece: str
    face: str
    horns: str  # "none", "nubs", "curl", "ram"
    ears: str  # "floppy", "perky", "long"
    scale: float
    horn: str = "#f3e2bf"
    tuft: str = ""  # a top-knot colour other than the fleece
    blush: str = "#ff9fb5"


KINDS = [
    Kind("#ffffff", "#f6dcc8", "none", "floppy", 0.90),
    Kind("#fff1c9", "#3d3434", "none", "long", 0.92),
    Kind("#e0a96d", "#7a4b2c", "curl", "floppy", 0.95),
    Kind("#ffc4dd", "#fff0f4", "none", "perky", 0.94),
    Kind("#bcc6d3", "#525b66", "ram", "floppy", 1.00),
    Kind("#514a5c", "#f1e3d2", "nubs", "perky", 0.98),
    Kind("#b9f0d7", "#f8efe4", "nubs", "long", 1.00),
    Kind("#b7dcff", "#fff3e6", "none", "floppy", 1.02),
    Kind("#d9c4ff", "#6d5a8a", "curl", "perky", 1.04, horn="#ffe08a"),
    Kind("#ffe07a", "#fff2d6", "ram", "long", 1.05, horn="#ffffff"),
    Kind("#ffb98c", "#6b3f30", "nubs", "floppy", 1.06),
    Kind("#8d5c45", "#f3d6b6", "ram", "perky", 1.08, horn="#fff3d1"),
    Kind("#ff9aa8", "#fff4ee", "curl", "long", 1.10, tuft="#ffffff"),
    Kind("#78d3cd", "#2f4f52", "curl", "floppy", 1.12, horn="#ffd23f"),
    Kind("#6f7fe0", "#fff1dd", "ram", "perky", 1.15, horn="#ffd23f", tuft="#ffd23f"),
]

# Frames of the rig parts, in canvas units.
BODY = (120, 90)
HEAD = (72, 72)
LEG = (14, 34)


def fleece_body(kind, svg):
    light = svg.radial_at([(0.0, shade(kind.fleece, -0.45)), (0.55, kind.fleece), (1.0, shade(kind.fleece, 0.1))],
                          48, 34, 62)
    lobes = blob(60, 46, (42, 27, 15), 12, phase=0.2)
    curls = "".join(
        path("M%.1f,%.1f q4,-6 8,0" % (x - 4, y + 2), "none", **outline(2.2, shade(kind.fleece, 0.25)))
        for x, y in ((40, 40), (58, 32), (76, 42), (50, 56), (70, 58), (86, 52)))
    tail = outlined_union([(104, 40, 8), (108, 47, 6)], kind.fleece, INK, 3)
    return tail + outlined_union(lobes, light, INK, 3, core=(60, 46, 44, 28)) + curls


def shorn_body(kind, svg):
    skin = mix(kind.fleece, "#f7c9b8", 0.45)
    stubble = svg.radial_at([(0.0, shade(skin, -0.4)), (1.0, shade(skin, 0.1))], 50, 42, 50)
    bumps = blob(60, 52, (34, 17, 8), 16, phase=0.1)
    tuft = outlined_union([(96, 44, 11), (100, 55, 9), (90, 36, 8)], kind.fleece, INK, 3)
    dots = "".join(circle(x, y, 1.6, shade(skin, 0.18)) for x, y in ((44, 48), (56, 44), (68, 50), (52, 58),
                                                                        (72, 60), (80, 48)))
    return outlined_union(bumps, stubble, INK, 3, core=(60, 52, 36, 19)) + dots + tuft


def horns(kind):
    ink = outline(2.5)
    if kind.horns == "nubs":
        return (ellipse(24, 14, 5, 7, kind.horn, transform="rotate(-20 24 14)", **ink) +
                ellipse(46, 13, 5, 7, kind.horn, transform="rotate(20 46 13)", **ink))
    if kind.horns == "curl":
        spiral = "M0,0 c-8,-10 -20,-2 -16,8 c3,8 13,6 12,-1 c-1,-4 -6,-4 -6,0"
        return (path(spiral, "none", transform="translate(22 22)", **outline(9)) +
                path(spiral, "none", transform="translate(22 22)", **outline(5.5, kind.horn)) +
                path(spiral, "none", transform="translate(50 22) scale(-1 1)", **outline(9)) +
                path(spiral, "none", transform="translate(50 22) scale(-1 1)", **outline(5.5, kind.horn)))
    if kind.horns == "ram":
        curve = "M0,0 c-14,-12 -30,0 -24,16 c4,10 18,10 18,0 c0,-6 -8,-8 -9,-2"
        return (path(curve, "none", transform="translate(27 21) scale(0.8)", **outline(11)) +
                path(curve, "none", transform="translate(27 21) scale(0.8)", **outline(7, kind.horn)) +
                path(curve, "none", transform="translate(45 21) scale(-0.8 0.8)", **outline(11)) +
                path(curve, "none", transform="translate(45 21) scale(-0.8 0.8)", **outline(7, kind.horn)))
    return ""


def ears(kind):
    ink = outline(2.5)
    inner = shade(kind.face, -0.35) if is_dark(kind.face) else "#ffc2cf"
    shapes = {
        "floppy": ((13, 36, 12, 6, 25), (59, 36, 12, 6, -25)),
        "perky": ((14, 24, 11, 6, -30), (58, 24, 11, 6, 30)),
        "long": ((12, 42, 14, 6, 50), (60, 42, 14, 6, -50)),
    }[kind.ears]
    out = ""
    for x, y, rx, ry, angle in shapes:
        spin = "rotate(%d %d %d)" % (angle, x, y)
        out += ellipse(x, y, rx, ry, kind.face, transform=spin, **ink)
        out += ellipse(x, y, rx * 0.6, ry * 0.45, inner, transform=spin)
    return out


def head(kind, svg):
    face = svg.radial([(0.0, shade(kind.face, -0.3)), (1.0, kind.face)], cx=0.4, cy=0.35, r=0.7)
    dark_face = is_dark(kind.face)
    eye_white = "#ffffff"
    top = kind.tuft or kind.fleece
    tuft = outlined_union([(28, 24, 8), (36, 20, 9), (44, 24, 8), (36, 27, 7)], top, INK, 2.5)
    eyes = ""
    for x in (29, 43):
        eyes += ellipse(x, 40, 5, 6, eye_white, **outline(1.5))
        eyes += circle(x - 1, 41, 3.4, "#2b1f1a")
        eyes += circle(x - 2.2, 39.4, 1.3, "#ffffff")
    cheeks = ellipse(24, 49, 4, 2.6, kind.blush, opacity=0.75) + ellipse(48, 49, 4, 2.6, kind.blush, opacity=0.75)
    nose = ellipse(36, 50, 3.2, 2.2, shade(kind.face, 0.45) if not dark_face else "#1c1515")
    mouth = path("M32,54 q4,4 8,0", "none", **outline(1.8, "#ffffff" if dark_face else INK))
    return (horns(kind) + ears(kind) + ellipse(36, 42, 16, 18, face, **outline(3)) + tuft + eyes + cheeks + nose +
            mouth)


def leg(kind):
    colour = shade(kind.face, 0.15) if not is_dark(kind.face) else kind.face
    return (rect(2, 1, 10, 31, colour, r=5, **outline(2)) +
            rect(2, 24, 10, 8, shade(colour, 0.55), r=4, **outline(2)))


def part(kind, name):
    width, height = {"body_full": BODY, "body_shorn": BODY, "head": HEAD, "leg": LEG}[name]
    svg = Svg(width, height)
    if name == "body_full":
        svg.add(fleece_body(kind, svg))
    elif name == "body_shorn":
        svg.add(shorn_body(kind, svg))
    elif name == "head":
        svg.add(head(kind, svg))
    else:
        svg.add(leg(kind))
    return svg


def portrait(kind):
    """A standing sheep facing left, for panels and the unlock offer."""
    svg = Svg(200, 200)
    parts = []
    ground = svg.radial([(0.0, PALETTE["grass_light"]), (1.0, PALETTE["grass"], 0.0)])
    parts.append(ellipse(100, 170, 80, 16, ground))
    parts.append(ellipse(104, 168, 56, 9, "#000000", opacity=0.18))
    place = lambda x, y, s: "translate(%.1f %.1f) scale(%.3f)" % (x, y, s)
    for x in (82, 142):
        parts.append(group([leg(kind)], transform=place(x, 122, 1.4), opacity=0.85))
    parts.append(group([fleece_body(kind, svg)], transform=place(34, 50, 1.3)))
    for x in (96, 156):
        parts.append(group([leg(kind)], transform=place(x, 124, 1.4)))
    parts.append(group([head(kind, svg)], transform=place(8, 22, 1.45)))
    svg.add(group(parts, transform="translate(100 104) scale(0.92) translate(-100 -100)"))
    return svg


def wool_piece(fleece):
    """A rolled bundle of fleece tied with twine."""
    svg = Svg(80, 64)
    fill = svg.radial_at([(0.0, shade(fleece, -0.45)), (0.6, fleece), (1.0, shade(fleece, 0.1))], 32, 26, 34)
    lobes = blob(40, 34, (24, 16, 11), 10, phase=0.3)
    svg.add(ellipse(40, 56, 28, 5, "#000000", opacity=0.15))
    svg.add(outlined_union(lobes, fill, INK, 2.5, core=(40, 34, 26, 17)))
    svg.add(path("M27,17 q-5,17 0,34", "none", **outline(3.5, PALETTE["wood_dark"])))
    svg.add(path("M53,17 q5,17 0,34", "none", **outline(3.5, PALETTE["wood_dark"])))
    svg.add(path("M36,28 q4,-5 8,0", "none", **outline(2, shade(fleece, 0.25))))
    return svg


def generate():
    written = []
    for number, kind in enumerate(KINDS, start=1):
        for name in ("body_full", "body_shorn", "head", "leg"):
            written.append(part(kind, name).write("Sprites/Skeleton/Sheep/%d/%s" % (number, name)))
        written.append(portrait(kind).write("Sprites/Sheep/sheep%d" % number))
        written.append(wool_piece(kind.fleece).write("Sprites/NewUI/Wool%d" % number))
    written.append(wool_piece("#ffffff").write("Sprites/NewUI/Wool0"))
    return written
