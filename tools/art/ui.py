"""The menu layer: coins and gems, buttons, panels, HUD icons, talents, sign-in, guide and effects."""

import math
import re

from farm import padlock
from svg import (PALETTE, Svg, blob, circle, ellipse, grey, outline, outlined_union, path, polygon, rect,
                 rounded_star, shade, star_points)

INK = PALETTE["ink"]


def coin(cx, cy, r, svg):
    face = svg.linear([(0.0, "#fff08a"), (1.0, PALETTE["gold"])])
    rim = svg.linear([(0.0, PALETTE["gold"]), (1.0, PALETTE["gold_dark"])])
    return (circle(cx, cy, r, rim, **outline(r * 0.12)) + circle(cx, cy, r * 0.74, face) +
            path(rounded_star(cx, cy, r * 0.42, r * 0.18), PALETTE["gold_dark"]) +
            path("M%.1f,%.1f a%.1f,%.1f 0 0 1 %.1f,%.1f" % (cx - r * 0.55, cy - r * 0.1, r * 0.6, r * 0.6, r * 0.45,
                                                           -r * 0.45), "none", **outline(r * 0.1, "#ffffff")))


def gem(cx, cy, r, svg, colour=None):
    base = colour or PALETTE["purple"]
    body = svg.linear([(0.0, shade(base, -0.35)), (1.0, shade(base, 0.2))])
    top = [(cx - r * 0.55, cy - r * 0.55), (cx + r * 0.55, cy - r * 0.55), (cx + r, cy - r * 0.1), (cx, cy + r),
           (cx - r, cy - r * 0.1)]
    crown = [(cx - r * 0.55, cy - r * 0.55), (cx + r * 0.55, cy - r * 0.55), (cx + r * 0.3, cy - r * 0.1),
             (cx - r * 0.3, cy - r * 0.1)]
    return (polygon(top, body, **outline(r * 0.12)) + polygon(crown, shade(base, -0.55)) +
            polygon([(cx - r * 0.3, cy - r * 0.1), (cx + r * 0.3, cy - r * 0.1), (cx, cy + r * 0.85)],
                    shade(base, -0.2)) +
            path("M%.1f,%.1f l%.1f,%.1f" % (cx - r * 0.7, cy - r * 0.1, r * 0.25, r * 0.35), "none",
                 **outline(r * 0.1, "#ffffff")))


def button_face(width, height, colour, svg):
    """A rounded, raised button face with a lip below and a soft shine above."""
    radius = height * 0.42
    body = svg.linear([(0.0, shade(colour, -0.25)), (1.0, colour)])
    return (rect(4, 8, width - 8, height - 10, shade(colour, 0.35), r=radius, **outline(4)) +
            rect(4, 4, width - 8, height - 16, body, r=radius, **outline(4)) +
            rect(18, 10, width - 36, (height - 16) * 0.32, "#ffffff", r=(height - 16) * 0.16, opacity=0.35))


def button(width, height, colour):
    svg = Svg(width, height)
    return svg.add(button_face(width, height, colour, svg))


def panel(width, height, header):
    """A cream card in a soft wooden frame, with a coloured header band for the title."""
    svg = Svg(width, height)
    frame = svg.linear([(0.0, "#f2c28a"), (1.0, PALETTE["wood"])])
    paper = svg.linear([(0.0, "#fffdf5"), (1.0, "#fff1d6")])
    svg.add(rect(6, 12, width - 12, height - 16, shade(PALETTE["wood"], 0.35), r=44))
    svg.add(rect(6, 6, width - 12, height - 18, frame, r=44, **outline(6)))
    svg.add(rect(26, 26, width - 52, height - 58, paper, r=30, **outline(4, shade(PALETTE["wood"], 0.2))))
    if header:
        svg.add(rect(26, 26, width - 52, 110, header, r=30), rect(26, 100, width - 52, 36, header))
        svg.add(rect(46, 36, width - 92, 20, "#ffffff", r=10, opacity=0.3))
    return svg


def inset(width, height):
    svg = Svg(width, height)
    return svg.add(rect(3, 3, width - 6, height - 6, "#f6e2bf", r=24, **outline(3, "#e0bf8c")),
                   rect(10, 8, width - 20, 10, "#ffffff", r=5, opacity=0.5))


def ribbon():
    svg = Svg(640, 140)
    band = svg.linear([(0.0, "#ff8a78"), (1.0, PALETTE["red_dark"])])
    for side in (1, -1):
        x = 320 + side * 300
        svg.add(polygon([(x, 50), (x + side * 20, 50), (x + side * 2, 84), (x + side * 20, 118), (x - side * 60, 118),
                         (x - side * 60, 50)], shade(PALETTE["red_dark"], 0.3), **outline(4)))
    svg.add(path("M40,30 Q320,0 600,30 L600,104 Q320,74 40,104 Z", band, **outline(5)))
    svg.add(path("M60,40 Q320,14 580,40", "none", **outline(5, "#ffb3a8")))
    return svg


def topbar():
    svg = Svg(1080, 200)
    sky = svg.linear([(0.0, "#ffffff", 0.85), (1.0, "#ffffff", 0.55)])
    svg.add(path("M0,0 L1080,0 L1080,150 Q1080,180 1050,180 L30,180 Q0,180 0,150 Z", sky, **outline(4, "#cfe8f6")))
    return svg


def pill(width, height, fill):
    svg = Svg(width, height)
    return svg.add(rect(3, 3, width - 6, height - 6, fill, r=(height - 6) / 2, **outline(4)),
                   rect(height / 2, 9, width - height, 8, "#ffffff", r=4, opacity=0.35))


def bar_fill(width, height, colour):
    svg = Svg(width, height)
    fill = svg.linear([(0.0, shade(colour, -0.3)), (1.0, colour)])
    return svg.add(rect(0, 0, width, height, fill, r=height / 2),
                   rect(height / 2, 5, width - height, height * 0.25, "#ffffff", r=height * 0.12, opacity=0.45))


def bar_frame(width, height):
    svg = Svg(width, height)
    return svg.add(rect(3, 3, width - 6, height - 6, "#6b4b3a", r=(height - 6) / 2, **outline(4)),
                   rect(7, 7, width - 14, height - 14, "#8a6a56", r=(height - 14) / 2))


# ---- symbols, drawn in a 96 x 96 box ----

def sym_gear(svg):
    teeth = "".join(rect(42, 8, 12, 18, "#ffffff", r=3, transform="rotate(%d 48 48)" % a, **outline(3))
                    for a in range(0, 360, 45))
    return teeth + circle(48, 48, 24, "#ffffff", **outline(4)) + circle(48, 48, 9, PALETTE["steel_dark"])


def sym_calendar(svg):
    return (rect(18, 24, 60, 54, "#ffffff", r=10, **outline(4)) + rect(18, 24, 60, 18, PALETTE["red"], r=8) +
            rect(30, 16, 8, 16, INK, r=4) + rect(58, 16, 8, 16, INK, r=4) +
            path("M34,60 l9,9 l18,-18", "none", **outline(6, PALETTE["green_dark"])))


def sym_talent(svg):
    return (path(rounded_star(48, 46, 32, 14), PALETTE["gold"], **outline(4)) +
            gem(48, 50, 12, svg))


def sym_speed(svg):
    return polygon([(56, 10), (24, 54), (46, 54), (38, 86), (72, 40), (50, 40)], PALETTE["gold"], **outline(4))


def sym_double(svg):
    glyphs = "M18,44 l18,18 M36,44 l-18,18 M48,38 q12,-14 24,0 q6,10 -6,20 l-18,14 l28,0"
    return path(glyphs, "none", **outline(15)) + path(glyphs, "none", **outline(8, "#ffffff"))


def sym_music(svg):
    return (path("M38,66 L38,22 L72,14 L72,58", "none", **outline(7)) +
            ellipse(30, 68, 11, 9, "#ffffff", **outline(4)) + ellipse(64, 60, 11, 9, "#ffffff", **outline(4)))


def sym_effects(svg):
    return (polygon([(16, 38), (32, 38), (52, 20), (52, 76), (32, 58), (16, 58)], "#ffffff", **outline(4)) +
            path("M62,34 q10,14 0,28 M70,24 q18,24 0,48", "none", **outline(5, "#ffffff")))


def sym_language(svg):
    return (circle(48, 48, 30, "#8fd8ff", **outline(4)) +
            path("M18,48 L78,48 M48,18 Q30,48 48,78 Q66,48 48,18", "none", **outline(3.5)) +
            path("M24,32 L72,32 M24,64 L72,64", "none", **outline(3)))


def sym_close(svg):
    return path("M30,30 L66,66 M66,30 L30,66", "none", **outline(12, "#ffffff"))


def sym_moon(svg):
    return (path("M60,16 A32,32 0 1 0 80,62 A26,26 0 1 1 60,16 Z", PALETTE["gold"], **outline(4)) +
            path(rounded_star(70, 26, 7, 3, 4), "#ffffff"))


def sym_tag(svg, colour):
    return (polygon([(20, 40), (44, 16), (78, 16), (78, 50), (54, 74)], colour, **outline(4)) +
            circle(64, 30, 6, "#ffffff", **outline(3)))


def sym_arrow(x, y, up, colour):
    d = -1 if up else 1
    return polygon([(x, y + 14 * d), (x - 12, y), (x - 5, y), (x - 5, y - 12 * d), (x + 5, y - 12 * d), (x + 5, y),
                    (x + 12, y)], colour, **outline(3))


def sym_gift(svg):
    return (rect(20, 40, 56, 40, PALETTE["red"], r=6, **outline(4)) + rect(16, 30, 64, 16, PALETTE["red_dark"], r=5,
                                                                             **outline(4)) +
            rect(42, 30, 12, 50, PALETTE["gold"]) + path("M48,30 q-18,-20 -22,-4 q4,6 22,4 q18,-20 22,-4 q-4,6 -22,4",
                                                           PALETTE["gold"], **outline(3)))


def sym_crates(svg):
    return "".join(rect(x, y, 30, 26, PALETTE["wood"], r=4, **outline(3.5)) + path(
        "M%d,%d l30,26" % (x, y), "none", **outline(2.5, PALETTE["wood_dark"])) for x, y in ((18, 54), (48, 54),
                                                                                             (33, 28)))


def sym_bag(svg):
    return (path("M30,36 Q12,80 30,84 L66,84 Q84,80 66,36 Z", "#e6b07a", **outline(4)) +
            path("M34,36 L40,20 L56,20 L62,36 Z", "#d08f52", **outline(4)) + coin(48, 62, 13, svg))


def sym_barn(svg):
    return (rect(22, 44, 52, 38, PALETTE["red"], r=4, **outline(4)) +
            polygon([(14, 48), (48, 18), (82, 48)], "#8a5a44", **outline(4)) + rect(38, 58, 20, 24, "#b83a2c"))


def sym_refresh(svg):
    return (path("M24,50 A24,24 0 0 1 66,30", "none", **outline(12)) + path("M24,50 A24,24 0 0 1 66,30", "none",
                                                                          **outline(7, PALETTE["green"])) +
            path("M72,46 A24,24 0 0 1 30,66", "none", **outline(12)) + path("M72,46 A24,24 0 0 1 30,66", "none",
                                                                          **outline(7, PALETTE["green"])) +
            polygon([(58, 18), (76, 26), (62, 40)], PALETTE["green"], **outline(3)) +
            polygon([(38, 78), (20, 70), (34, 56)], PALETTE["green"], **outline(3)))


def sym_wool(svg):
    return outlined_union(blob(48, 50, (16, 12, 14), 7), "#ffffff", INK, 3)


def sym_book(svg):
    return (path("M14,26 Q30,18 48,26 L48,80 Q30,72 14,80 Z", "#ffffff", **outline(4)) +
            path("M82,26 Q66,18 48,26 L48,80 Q66,72 82,80 Z", "#ffffff", **outline(4)) +
            path(rounded_star(31, 48, 9, 4), PALETTE["gold"]))


TALENTS = [
    ("#62cf4c", lambda svg: sym_tag(svg, PALETTE["gold"]) + sym_arrow(30, 66, False, PALETTE["red"])),
    ("#4fb3ff", lambda svg: sym_book(svg) + sym_arrow(70, 66, False, PALETTE["red"])),
    ("#ff9ec4", lambda svg: sym_gift(svg) + sym_arrow(74, 28, True, PALETTE["green"])),
    ("#ffb45c", lambda svg: sym_crates(svg) + sym_arrow(74, 30, True, PALETTE["green"])),
    ("#ffd23f", lambda svg: sym_bag(svg) + sym_arrow(76, 30, True, PALETTE["green"])),
    ("#ff7a66", lambda svg: sym_barn(svg) + sym_arrow(76, 70, False, PALETTE["red"])),
    ("#8be07a", lambda svg: sym_refresh(svg)),
    ("#b27cff", lambda svg: gem(44, 46, 26, svg, PALETTE["blue"]) + sym_arrow(74, 70, False, PALETTE["red"])),
    ("#6f7fe0", lambda svg: sym_moon(svg)),
    ("#78d3cd", lambda svg: sym_wool(svg) + sym_arrow(76, 30, True, PALETTE["green"])),
]


def greyed(markup):
    """Every colour but the outline ink turned to grey: the locked look."""
    return re.sub(r"#[0-9a-f]{6}", lambda m: m.group(0) if m.group(0) == INK else grey(m.group(0)), markup)


def badge(size, colour, symbol, locked=False):
    """A round-cornered tile with a symbol: talent icons and HUD buttons."""
    svg = Svg(size, size)
    scale = size / 96.0
    tile = svg.linear([(0.0, shade(colour, -0.35)), (1.0, colour)])
    body = (rect(3, 6, 90, 88, shade(colour, 0.35), r=24, **outline(4)) + rect(3, 3, 90, 84, tile, r=24, **outline(4)) +
            rect(12, 8, 72, 18, "#ffffff", r=9, opacity=0.35) + "<g>%s</g>" % symbol(svg))
    if locked:
        body = greyed(body)
        svg.defs = [greyed(d) for d in svg.defs]
        body += rect(3, 3, 90, 84, "#ffffff", r=24, opacity=0.3) + padlock(70, 66, 0.32)
    svg.add('<g transform="scale(%.4f)">%s</g>' % (scale, body))
    return svg


def round_icon(size, colour, symbol):
    svg = Svg(size, size)
    scale = size / 96.0
    fill = svg.linear([(0.0, shade(colour, -0.3)), (1.0, colour)])
    body = (circle(48, 50, 43, shade(colour, 0.35), **outline(4)) + circle(48, 47, 43, fill, **outline(4)) +
            ellipse(48, 20, 26, 10, "#ffffff", opacity=0.35) + symbol(svg))
    svg.add('<g transform="scale(%.4f)">%s</g>' % (scale, body))
    return svg


def star(size, lit):
    svg = Svg(size, size)
    s = size / 40.0
    fill = svg.linear([(0.0, "#fff08a"), (1.0, PALETTE["gold_dark"])]) if lit else "#d8cfc4"
    body = path(rounded_star(20, 21, 18, 8), fill, **outline(3, INK if lit else "#a59a8e"))
    if lit:
        body += path("M13,15 l4,-4", "none", **outline(2.5, "#ffffff"))
    svg.add('<g transform="scale(%.4f)">%s</g>' % (s, body))
    return svg


def link(lit):
    svg = Svg(28, 70)
    if lit:
        glow = svg.linear([(0.0, "#fff08a"), (1.0, PALETTE["gold"])], x1=0.0, y1=0.0, x2=1.0, y2=0.0)
        svg.add(rect(6, 0, 16, 70, glow, r=8, **outline(3)))
    else:
        for y in (4, 26, 48):
            svg.add(rect(9, y, 10, 16, "#c9bfb2", r=5))
    return svg


def level_badge():
    svg = Svg(120, 120)
    shine = svg.linear([(0.0, "#7fd0ff"), (1.0, PALETTE["blue_dark"])])
    svg.add(path(rounded_star(60, 62, 56, 44, 12), PALETTE["gold"], **outline(4)))
    svg.add(circle(60, 62, 40, shine, **outline(4)), ellipse(60, 40, 24, 9, "#ffffff", opacity=0.35))
    return svg


def level_button(ready):
    colour = PALETTE["green"] if ready else PALETTE["grey"]
    arrow = lambda svg: '<g transform="translate(48 50) scale(2) translate(-48 -50)">%s</g>' % sym_arrow(
        48, 50, True, "#ffffff" if ready else "#eeeeee")
    return round_icon(110, colour, arrow)


def switch(on):
    svg = Svg(130, 64)
    track = PALETTE["green"] if on else PALETTE["grey"]
    svg.add(rect(3, 3, 124, 58, track, r=29, **outline(4)))
    svg.add(circle(97 if on else 33, 32, 23, "#ffffff", **outline(4)))
    return svg


def sign_card(today, done):
    svg = Svg(180, 220)
    colour = PALETTE["gold"] if today else "#ffe9c2"
    fill = svg.linear([(0.0, shade(colour, -0.4)), (1.0, colour)])
    svg.add(rect(4, 8, 172, 208, shade(colour, 0.3), r=26, **outline(4)),
            rect(4, 4, 172, 200, fill, r=26, **outline(4)))
    # Today's day label is white, so its strip is a deep gold; the other cards' labels are dark on white.
    if today:
        svg.add(rect(16, 16, 148, 44, PALETTE["gold_dark"], r=16, opacity=0.9))
    else:
        svg.add(rect(16, 16, 148, 44, "#ffffff", r=16, opacity=0.55))
    if done:
        svg.add(rect(4, 4, 172, 200, "#000000", r=26, opacity=0.25))
        svg.add(circle(90, 112, 42, PALETTE["green"], **outline(4)),
                path("M68,112 l16,16 l28,-30", "none", **outline(10, "#ffffff")))
    return svg


def check():
    svg = Svg(80, 80)
    return svg.add(circle(40, 40, 36, PALETTE["green"], **outline(4)),
                   path("M22,42 l12,12 l24,-26", "none", **outline(9, "#ffffff")))


def finger():
    """The guide's pointing hand, fingertip at the top left."""
    svg = Svg(120, 150)
    skin = "#ffe0c4"
    svg.add(rect(22, 6, 26, 78, skin, r=13, **outline(5)))
    svg.add(path("M22,60 L22,110 Q22,144 60,144 L78,144 Q110,144 110,110 L110,74 Q110,62 98,62 Q86,62 86,74 "
                 "Q86,58 74,58 Q62,58 62,70 Q62,56 50,56 Q44,56 48,60 L48,60 Z", skin, **outline(5)))
    svg.add(path("M62,70 L62,86 M86,74 L86,88", "none", **outline(4, "#e8b592")))
    svg.add(rect(28, 12, 14, 12, "#ffffff", r=6, opacity=0.6))
    return svg


def coin_burst():
    svg = Svg(240, 240)
    glow = svg.radial([(0.0, "#fff6c0", 0.95), (0.6, "#ffe45c", 0.5), (1.0, "#ffd23f", 0.0)])
    svg.add(circle(120, 120, 118, glow))
    for i in range(12):
        svg.add(polygon([(120, 120), (114, 10), (126, 10)], "#fff3a0", opacity=0.7,
                        transform="rotate(%d 120 120)" % (i * 30)))
    for i in range(8):
        a = math.radians(i * 45 + 20)
        svg.add(path(rounded_star(120 + 88 * math.cos(a), 120 + 88 * math.sin(a), 12, 4, 4), "#ffffff"))
    svg.add(coin(120, 120, 40, svg))
    return svg


def star_flight():
    svg = Svg(160, 80)
    trail = svg.linear([(0.0, "#fff6c0", 0.0), (1.0, "#ffe45c", 0.9)], x1=0.0, y1=0.0, x2=1.0, y2=0.0)
    svg.add(path("M0,40 Q60,20 120,28 L120,52 Q60,60 0,40 Z", trail))
    svg.add(path(rounded_star(118, 40, 34, 15), PALETTE["gold"], **outline(4)))
    svg.add(path("M106,32 l6,-6", "none", **outline(3, "#ffffff")))
    return svg


def sparkle():
    svg = Svg(48, 48)
    return svg.add(path(rounded_star(24, 24, 22, 6, 4), "#ffffff", opacity=0.95),
                   circle(24, 24, 5, "#fff6c0"))


def coins_stack():
    svg = Svg(64, 64)
    for i, y in enumerate((48, 38, 28)):
        svg.add(ellipse(30, y, 22, 9, PALETTE["gold_dark"], **outline(3)), ellipse(30, y - 3, 22, 9, PALETTE["gold"],
                                                                                   **outline(3)))
    svg.add(coin(46, 40, 15, svg))
    return svg


def currency(draw):
    svg = Svg(64, 64)
    return svg.add(draw(svg))


def gem_pile():
    svg = Svg(120, 120)
    svg.add(ellipse(60, 104, 46, 8, "#000000", opacity=0.15))
    svg.add(gem(36, 78, 22, svg, PALETTE["blue"]), gem(84, 80, 20, svg, PALETTE["pink"]), gem(60, 56, 34, svg))
    for x, y in ((18, 30), (100, 40)):
        svg.add(path(rounded_star(x, y, 10, 3, 4), PALETTE["gold"]))
    return svg


def notice():
    svg = Svg(640, 120)
    return svg.add(rect(4, 4, 632, 112, "#3b2a20", r=56, opacity=0.8), rect(40, 14, 560, 14, "#ffffff", r=7,
                                                                           opacity=0.15))


def attention_badge():
    """The red dot with a white exclamation mark on a button whose purchase can now be made."""
    svg = Svg(48, 48)
    fill = svg.linear([(0.0, PALETTE["red"]), (1.0, PALETTE["red_dark"])])
    return svg.add(circle(24, 24, 20, fill, **outline(4, "#ffffff")), rect(20.5, 11, 7, 17, "#ffffff", r=3.5),
                   circle(24, 34, 4, "#ffffff"))


def arrow_button(width, height, colour):
    """A raised button face carrying a white arrow pointing up, for upgrades without a caption."""
    svg = Svg(width, height)
    x, y, s = width / 2.0, height / 2.0 - 4, (height - 16) / 64.0
    arrow = polygon([(x, y - 24 * s), (x - 22 * s, y), (x - 10 * s, y), (x - 10 * s, y + 20 * s),
                     (x + 10 * s, y + 20 * s), (x + 10 * s, y), (x + 22 * s, y)], "#ffffff", **outline(4))
    return svg.add(button_face(width, height, colour, svg), arrow)


def generate():
    jobs = {
        "UI/img_coin": currency(lambda svg: coin(32, 32, 28, svg)),
        "UI/img_gem": currency(lambda svg: gem(32, 34, 27, svg)),
        "Sprites/UI/coins": coins_stack(),
        "Sprites/Genius/genius": gem_pile(),
        "Sprites/Genius/indicate0": link(False), "Sprites/Genius/indicate1": link(True),
        "Sprites/Genius/star_lock": star(40, False), "Sprites/Genius/star_unlock": star(40, True),
        "Sprites/Genius/btn_lcok": button(300, 110, PALETTE["grey"]),
        "Sprites/Genius/btn_nulcok": button(300, 110, PALETTE["green"]),
        "Sprites/btn_max": button(240, 96, "#b9b6b2"),
        "Sprites/UI/btn_price0": button(320, 120, PALETTE["green"]),
        "Sprites/UI/btn_price1": button(320, 120, PALETTE["grey"]),
        "Sprites/UI/btn_upgrade": button(240, 96, PALETTE["green"]),
        "Sprites/UI/btn_arrow": arrow_button(130, 70, PALETTE["green"]),
        "Sprites/UI/badge": attention_badge(),
        "Sprites/UI/btn_blue": button(320, 120, PALETTE["blue"]),
        "Sprites/UI/btn_orange": button(320, 120, "#ffa53c"),
        "Sprites/UI/btn_levelup0": level_button(True), "Sprites/UI/btn_levelup1": level_button(False),
        "Sprites/UI/panel_large": panel(900, 1200, PALETTE["blue"]),
        "Sprites/UI/panel_medium": panel(860, 760, PALETTE["green"]),
        "Sprites/UI/panel_small": panel(760, 520, None),
        "Sprites/UI/panel_inset": inset(780, 200),
        "Sprites/UI/ribbon": ribbon(), "Sprites/UI/topbar": topbar(),
        "Sprites/UI/counter": pill(300, 76, "#fff7e6"),
        "Sprites/UI/exp_frame": bar_frame(420, 44), "Sprites/UI/exp_fill": bar_fill(412, 36, PALETTE["green"]),
        "Sprites/UI/time_fill": bar_fill(412, 36, PALETTE["gold"]),
        "Sprites/UI/level_badge": level_badge(),
        "Sprites/UI/icon_settings": round_icon(96, PALETTE["steel"], sym_gear),
        "Sprites/UI/icon_signin": round_icon(96, "#ffa53c", sym_calendar),
        "Sprites/UI/icon_talent": round_icon(96, PALETTE["purple"], sym_talent),
        "Sprites/UI/icon_speedup": round_icon(96, PALETTE["blue"], sym_speed),
        "Sprites/UI/icon_double": round_icon(96, PALETTE["gold_dark"], sym_double),
        "Sprites/UI/icon_music": round_icon(96, PALETTE["pink"], sym_music),
        "Sprites/UI/icon_effects": round_icon(96, "#ffa53c", sym_effects),
        "Sprites/UI/icon_language": round_icon(96, PALETTE["green"], sym_language),
        "Sprites/UI/icon_offline": round_icon(96, "#6f7fe0", sym_moon),
        "Sprites/UI/btn_close": round_icon(80, PALETTE["red"], sym_close),
        "Sprites/UI/switch_on": switch(True), "Sprites/UI/switch_off": switch(False),
        "Sprites/UI/signin_card": sign_card(False, False), "Sprites/UI/signin_today": sign_card(True, False),
        "Sprites/UI/signin_done": sign_card(False, True), "Sprites/UI/check": check(),
        "Sprites/UI/finger": finger(), "Sprites/UI/notice": notice(),
        "Effects/coin_burst": coin_burst(), "Effects/star_flight": star_flight(), "Effects/sparkle": sparkle(),
    }
    for k, (colour, symbol) in enumerate(TALENTS):
        jobs["Sprites/Genius/Genius_1_%d" % k] = badge(140, colour, symbol)
        jobs["Sprites/Genius/Genius_0_%d" % k] = badge(140, colour, symbol, locked=True)
    return [svg.write(name) for name, svg in jobs.items()]
