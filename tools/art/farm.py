"""The farm: lawns, fences, background, road, warehouse, conveyor, truck and machine parts."""

import random

from svg import (PALETTE, Svg, blob, circle, ellipse, group, mix, outline, outlined_union, path, polygon, rect,
                 rounded_star, shade)

INK = PALETTE["ink"]
LAWN = (880, 540)


def tufts(rng, count, width, height, colour, margin=40):
    out = []
    for _ in range(count):
        x = rng.uniform(margin, width - margin)
        y = rng.uniform(margin, height - margin)
        out.append(path("M%.0f,%.0f l-5,-10 M%.0f,%.0f l0,-13 M%.0f,%.0f l5,-10" % (x, y, x, y, x, y), "none",
                        **outline(3, colour)))
    return "".join(out)


def flower(x, y, petal, centre, size=7):
    petals = "".join(circle(x + dx * size, y + dy * size, size * 0.8, petal)
                     for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
    return petals + circle(x, y, size * 0.65, centre)


def lawn(reset):
    """The pasture's grass, richer with each reset: flowers at 1, clover and more at 2, gold at 3."""
    rng = random.Random(17 + reset)
    width, height = LAWN
    svg = Svg(width, height)
    greens = [PALETTE["grass"], "#74cf52", "#6ccd4c", "#62c94a"]
    base = greens[reset]
    fill = svg.radial([(0.0, shade(base, -0.35)), (0.8, base), (1.0, shade(base, 0.1))], cx=0.5, cy=0.45, r=0.7)
    svg.add(rect(6, 6, width - 12, height - 12, fill, r=48, **outline(5, PALETTE["grass_dark"])))
    for i in range(5):
        y = 70 + i * 95
        svg.add(ellipse(width / 2, y, width / 2 - 60, 22, shade(base, -0.15), opacity=0.5))
    svg.add(tufts(rng, 26 + reset * 10, width, height, PALETTE["grass_dark"]))
    colours = [(PALETTE["white"], PALETTE["gold"]), (PALETTE["pink"], "#fff3a0"), ("#c9a7ff", PALETTE["gold"])]
    for i in range((0, 12, 24, 30)[reset]):
        petal, centre = colours[i % len(colours)] if reset < 3 else (PALETTE["gold"], PALETTE["gold_dark"])
        svg.add(flower(rng.uniform(50, width - 50), rng.uniform(50, height - 50), petal, centre,
                       size=rng.uniform(5, 8)))
    if reset >= 2:
        for _ in range(6):
            x, y = rng.uniform(70, width - 70), rng.uniform(70, height - 70)
            svg.add(outlined_union([(x - 6, y, 6), (x + 6, y, 6), (x, y - 8, 6)], PALETTE["leaf"], shade(
                PALETTE["leaf"], 0.3), 1.5))
    if reset >= 3:
        for _ in range(10):
            x, y = rng.uniform(60, width - 60), rng.uniform(60, height - 60)
            svg.add(path(rounded_star(x, y, 9, 3.5, 4), "#fffbe0", opacity=0.9))
    return svg


def fence(golden):
    """Posts and rails round the lawn's edge, with a gate on the left towards the machine."""
    width, height = LAWN
    wood = "#ffd54a" if golden else PALETTE["wood"]
    edge = "#c98a12" if golden else PALETTE["wood_dark"]
    light = "#fff3b0" if golden else "#e6b07a"
    svg = Svg(width, height)
    ink = outline(3, edge)

    def rails(x1, y1, x2, y2):
        vertical = x1 == x2
        out = ""
        for shift in (-9, 9):
            if vertical:
                out += rect(x1 - 5 + shift, y1, 10, y2 - y1, wood, r=5, **ink)
            else:
                out += rect(x1, y1 - 5 + shift, x2 - x1, 10, wood, r=5, **ink)
        return out

    def post(x, y):
        return (rect(x - 10, y - 22, 20, 38, wood, r=6, **ink) + rect(x - 6, y - 18, 5, 26, light, r=2) +
                ellipse(x, y - 20, 8, 4, light))

    svg.add(rails(26, 28, width - 26, 28), rails(26, height - 30, width - 26, height - 30))
    svg.add(rails(26, 28, 26, 180), rails(26, 370, 26, height - 30), rails(width - 26, 28, width - 26, height - 30))
    for x in range(26, width, 92):
        svg.add(post(x, 32), post(x, height - 26))
    for y in (120, 180, 370, 440):
        svg.add(post(26, y))
    for y in (120, 210, 300, 390, 460):
        svg.add(post(width - 26, y))
    if golden:
        for x, y in ((118, 18), (394, 18), (670, height - 36), (26, 150)):
            svg.add(path(rounded_star(x, y, 10, 4, 4), "#ffffff", opacity=0.9))
    return svg


def meadow():
    """The grass behind one pasture band; it repeats down the farm."""
    rng = random.Random(5)
    svg = Svg(1080, 600)
    fill = svg.linear([(0.0, "#9fe070"), (1.0, "#8bd763")])
    svg.add(rect(0, 0, 1080, 600, fill))
    for i in range(7):
        svg.add(rect(0, i * 90 + 20, 1080, 40, "#97dc6a", opacity=0.6))
    svg.add(tufts(rng, 40, 1080, 600, "#6cbf4c", margin=10))
    for _ in range(14):
        svg.add(flower(rng.uniform(20, 1060), rng.uniform(20, 580), PALETTE["white"], PALETTE["gold"], 4))
    return svg


def cloud(x, y, scale):
    lobes = [(x, y, 26 * scale), (x + 30 * scale, y - 12 * scale, 30 * scale), (x + 62 * scale, y, 24 * scale),
             (x + 30 * scale, y + 8 * scale, 24 * scale)]
    return outlined_union(lobes, "#ffffff", "#cfeaff", 4)


def tree(x, y, scale):
    trunk = rect(x - 7 * scale, y - 10 * scale, 14 * scale, 40 * scale, PALETTE["wood_dark"], r=4)
    crown = outlined_union([(x, y - 30 * scale, 28 * scale), (x - 22 * scale, y - 12 * scale, 22 * scale),
                            (x + 22 * scale, y - 12 * scale, 22 * scale)], PALETTE["leaf"], shade(PALETTE["leaf"],
                                                                                                 0.3), 3)
    return trunk + crown + circle(x - 10 * scale, y - 38 * scale, 8 * scale, "#5fb052")


def sky():
    """The top of the farm: sky, sun, clouds, hills and trees, behind the warehouse and the road."""
    svg = Svg(1080, 900)
    air = svg.linear([(0.0, "#6ec9ff"), (0.7, PALETTE["sky"]), (1.0, PALETTE["sky_light"])])
    svg.add(rect(0, 0, 1080, 900, air))
    glow = svg.radial([(0.0, "#fff6c0", 0.9), (1.0, "#fff6c0", 0.0)])
    svg.add(circle(880, 160, 160, glow), circle(880, 160, 62, "#ffe45c", **outline(6, "#ffc93c")))
    svg.add(cloud(120, 170, 1.5), cloud(520, 110, 1.1), cloud(640, 300, 0.9), cloud(60, 420, 0.8))
    far = svg.linear([(0.0, "#a6e38a"), (1.0, "#8bd26f")])
    svg.add(path("M0,560 C180,470 320,470 480,540 C640,610 760,470 1080,500 L1080,900 L0,900 Z", far))
    near = svg.linear([(0.0, "#9fe070"), (1.0, "#8bd763")])
    svg.add(path("M0,660 C240,590 420,620 600,660 C780,700 900,620 1080,640 L1080,900 L0,900 Z", near,
                 **outline(4, "#79c757")))
    for x, y, s in ((90, 600, 1.2), (170, 590, 0.9), (980, 600, 1.3), (900, 620, 0.9), (420, 560, 0.7)):
        svg.add(tree(x, y, s))
    return svg


def road():
    svg = Svg(1080, 140)
    dirt = svg.linear([(0.0, "#e8c48c"), (1.0, "#d6ab6e")])
    svg.add(rect(0, 14, 1080, 112, dirt), rect(0, 8, 1080, 10, "#7cc95a"), rect(0, 122, 1080, 10, "#7cc95a"))
    for x in range(20, 1080, 120):
        svg.add(rect(x, 64, 60, 10, "#fff3d6", r=5, opacity=0.9))
    rng = random.Random(3)
    for _ in range(30):
        svg.add(circle(rng.uniform(0, 1080), rng.uniform(24, 116), rng.uniform(2, 4), "#c39a60", opacity=0.6))
    return svg


def warehouse():
    """The red barn that holds the wool stock; the truck leaves from its door."""
    svg = Svg(380, 320)
    wall = svg.linear([(0.0, "#ff7a66"), (1.0, "#e0533f")])
    roof = svg.linear([(0.0, "#8a5a44"), (1.0, "#6b4232")])
    svg.add(ellipse(190, 306, 170, 12, "#000000", opacity=0.15))
    svg.add(rect(40, 120, 300, 180, wall, r=10, **outline(5)))
    svg.add(polygon([(20, 130), (190, 24), (360, 130)], roof, **outline(6)))
    svg.add(polygon([(58, 124), (190, 44), (322, 124)], "#9c6a50"))
    svg.add(circle(190, 96, 26, PALETTE["cream"], **outline(4)))
    svg.add(outlined_union([(180, 96, 9), (196, 92, 10), (192, 104, 8)], "#ffffff", "#d8cfc0", 1.5))
    svg.add(rect(120, 170, 140, 130, "#b83a2c", r=6, **outline(5)))
    for a, b in (((124, 174), (256, 296)), ((256, 174), (124, 296))):
        svg.add(path("M%d,%d L%d,%d" % (a + b), "none", **outline(8, PALETTE["cream"])))
    svg.add(rect(120, 170, 140, 130, "none", r=6, **outline(8, PALETTE["cream"])))
    for x in (60, 280):
        svg.add(rect(x, 160, 40, 40, "#ffe9a8", r=4, **outline(4)), rect(x + 18, 160, 4, 40, INK))
    for x, y in ((64, 240), (86, 258), (298, 252)):
        svg.add(rect(x - 14, y, 28, 36, PALETTE["gold"], r=4, **outline(3)),
                path("M%d,%d l28,0" % (x - 14, y + 12), "none", **outline(2.5, PALETTE["gold_dark"])))
    return svg


def belt():
    """One tile of the conveyor, seen from above; it repeats upwards along the farm."""
    svg = Svg(96, 240)
    svg.add(rect(0, 0, 96, 240, PALETTE["steel_dark"]))
    svg.add(rect(12, 0, 72, 240, "#5b6675"))
    for y in range(0, 240, 30):
        svg.add(rect(14, y + 4, 68, 22, "#6f7b8b", r=4), rect(14, y + 4, 68, 5, "#8894a4", r=2))
    svg.add(rect(0, 0, 12, 240, PALETTE["steel"]), rect(84, 0, 12, 240, PALETTE["steel"]))
    for y in range(20, 240, 60):
        svg.add(circle(6, y, 3, PALETTE["steel_dark"]), circle(90, y, 3, PALETTE["steel_dark"]))
    return svg


def lock_cover():
    """Covers a locked pasture; the plaque in the middle holds the unlock condition."""
    width, height = LAWN
    svg = Svg(width, height)
    svg.add(rect(6, 6, width - 12, height - 12, "#3b4a38", r=48, opacity=0.55))
    board = svg.linear([(0.0, "#e9b27a"), (1.0, PALETTE["wood"])])
    svg.add(rect(170, 160, 540, 230, board, r=28, **outline(6, PALETTE["wood_dark"])))
    svg.add(rect(190, 178, 500, 194, "none", r=20, **outline(3, "#f5cf9f")))
    for x in (200, 680):
        svg.add(circle(x, 190, 7, PALETTE["wood_dark"]), circle(x, 360, 7, PALETTE["wood_dark"]))
    # Above the plaque's top edge, clear of the title written on the plaque.
    svg.add(padlock(440, 96, 1.0))
    return svg


def padlock(x, y, scale):
    s = scale
    shackle = path("M%.0f,%.0f v-22 a%.0f,%.0f 0 0 1 %.0f,0 v22" % (x - 24 * s, y, 24 * s, 24 * s, 48 * s), "none",
                   **outline(14 * s, INK))
    shackle_in = path("M%.0f,%.0f v-22 a%.0f,%.0f 0 0 1 %.0f,0 v22" % (x - 24 * s, y, 24 * s, 24 * s, 48 * s),
                      "none", **outline(8 * s, PALETTE["steel"]))
    body = rect(x - 40 * s, y - 4 * s, 80 * s, 64 * s, PALETTE["gold"], r=14 * s, **outline(5 * s))
    hole = circle(x, y + 22 * s, 8 * s, INK) + rect(x - 3.5 * s, y + 24 * s, 7 * s, 18 * s, INK, r=3 * s)
    shine = rect(x - 32 * s, y + 4 * s, 10 * s, 40 * s, "#fff1a8", r=5 * s)
    return shackle + shackle_in + body + shine + hole


def shadow():
    svg = Svg(90, 28)
    soft = svg.radial([(0.0, "#000000", 0.35), (1.0, "#000000", 0.0)])
    svg.add(ellipse(45, 14, 45, 14, soft))
    return svg


def halo():
    svg = Svg(160, 80)
    glow = svg.radial([(0.0, "#fff7a8", 0.0), (0.55, "#fff7a8", 0.0), (0.8, "#ffe45c", 0.8), (1.0, "#ffd23f", 0.0)])
    svg.add(ellipse(80, 40, 80, 40, glow))
    return svg


def sign():
    svg = Svg(150, 84)
    board = svg.linear([(0.0, "#eab680"), (1.0, PALETTE["wood"])])
    svg.add(rect(67, 50, 16, 34, PALETTE["wood_dark"], r=4, **outline(3)))
    svg.add(rect(6, 6, 138, 58, board, r=14, **outline(5, PALETTE["wood_dark"])))
    svg.add(rect(14, 12, 122, 8, "#f7d2a6", r=4))
    return svg


# ---- truck ----

def truck_body():
    svg = Svg(300, 150)
    paint = svg.linear([(0.0, "#5cc2ff"), (1.0, PALETTE["blue_dark"])])
    cab = svg.linear([(0.0, "#ff8a6b"), (1.0, PALETTE["red_dark"])])
    svg.add(rect(10, 96, 270, 26, "#4a4f5a", r=10, **outline(4)))
    svg.add(rect(6, 64, 196, 44, paint, r=10, **outline(5)))
    for x in range(30, 200, 40):
        svg.add(rect(x, 72, 6, 28, "#8fd6ff", r=3, opacity=0.7))
    svg.add(path("M196,112 L196,40 Q196,24 212,24 L250,24 Q262,24 268,36 L290,74 Q294,80 294,90 L294,112 Z", cab,
                 **outline(5)))
    svg.add(path("M214,36 L248,36 Q254,36 257,42 L274,72 L214,72 Z", "#dff4ff", **outline(4)))
    svg.add(path("M222,42 L236,42 L226,64 L218,64 Z", "#ffffff", opacity=0.8))
    svg.add(rect(270, 88, 24, 12, "#ffe45c", r=5, **outline(3)), rect(200, 84, 18, 5, "#ffffff", r=2.5))
    for x in (62, 236):
        svg.add(path("M%d,123 a30,30 0 0 1 60,0" % (x - 30), "#3a3f49", **outline(4)))
    svg.add(rect(0, 104, 14, 10, "#6b7280", r=3, **outline(3)))
    return svg


def wheel():
    svg = Svg(60, 60)
    svg.add(circle(30, 30, 27, "#3a3f49", **outline(4)))
    svg.add(circle(30, 30, 15, "#d7dde6", **outline(3)))
    for angle in (0, 72, 144, 216, 288):
        svg.add(rect(28, 17, 4, 10, PALETTE["steel_dark"], r=2, transform="rotate(%d 30 30)" % angle))
    svg.add(circle(30, 30, 5, PALETTE["gold"], **outline(2)))
    return svg


def load():
    """Bales of wool on the truck's bed."""
    svg = Svg(170, 70)
    colours = ["#ffffff", "#fff1c9", "#ffc4dd", "#b7dcff", "#ffe07a"]
    for i, (x, y, r) in enumerate(((30, 44, 24), (74, 40, 27), (120, 44, 24), (52, 22, 20), (98, 20, 20),
                                   (146, 46, 20))):
        fleece = colours[i % len(colours)]
        svg.add(outlined_union(blob(x, y, (r * 0.45, r * 0.3, r * 0.6), 6), fleece, INK, 2.5))
    return svg


def puff():
    svg = Svg(40, 40)
    svg.add(outlined_union([(14, 22, 10), (24, 16, 12), (27, 26, 9)], "#ffffff", "#d5dde6", 2))
    return svg


def flame():
    svg = Svg(48, 28)
    outer = svg.linear([(0.0, "#ffdf5c"), (1.0, "#ff7a3c")], x1=1.0, y1=0.0, x2=0.0, y2=0.0)
    svg.add(path("M48,14 C36,0 14,2 2,14 C14,26 36,28 48,14 Z", outer))
    svg.add(path("M48,14 C38,7 26,8 18,14 C26,20 38,21 48,14 Z", "#fff6c8"))
    return svg


def speedline():
    svg = Svg(110, 8)
    fade = svg.linear([(0.0, "#ffffff", 0.0), (1.0, "#ffffff", 0.9)], x1=0.0, y1=0.0, x2=1.0, y2=0.0)
    svg.add(rect(0, 1, 110, 6, fade, r=3))
    return svg


# ---- shearing machine ----

def machine_body():
    """A friendly shearing box: intake on the right for the sheep, chute on the left to the belt."""
    svg = Svg(160, 170)
    paint = svg.linear([(0.0, "#ffe066"), (1.0, "#ffb428")])
    svg.add(ellipse(80, 164, 70, 6, "#000000", opacity=0.15))
    svg.add(path("M4,124 L34,110 L34,146 L4,150 Z", PALETTE["steel"], **outline(4)))
    svg.add(path("M126,56 L156,44 L156,104 L126,96 Z", PALETTE["steel"], **outline(4)))
    svg.add(rect(24, 24, 112, 136, paint, r=22, **outline(5)))
    svg.add(rect(32, 30, 96, 12, "#fff2a8", r=6))
    svg.add(circle(80, 90, 34, "#dff4ff", **outline(5)))
    svg.add(circle(80, 90, 27, "#bfe3f5"))
    for x in (42, 118):
        svg.add(circle(x, 142, 5, shade("#ffb428", 0.3)))
    svg.add(rect(50, 134, 60, 14, PALETTE["red"], r=7, **outline(3)))
    svg.add(rect(68, 10, 24, 18, PALETTE["steel_dark"], r=5, **outline(3)))
    return svg


def machine_blade():
    svg = Svg(56, 56)
    for angle in (0, 90, 180, 270):
        svg.add(path("M28,28 C30,14 38,6 46,6 C44,16 38,24 28,28 Z", "#ffffff", transform="rotate(%d 28 28)" % angle,
                     **outline(2.5, PALETTE["steel_dark"])))
    svg.add(circle(28, 28, 7, PALETTE["red"], **outline(2.5)))
    return svg


def machine_lamp():
    svg = Svg(36, 36)
    glass = svg.radial([(0.0, "#fffbe0"), (0.6, "#ffe45c"), (1.0, "#ffb428")], cx=0.4, cy=0.35)
    svg.add(circle(18, 18, 15, glass, **outline(3.5)))
    svg.add(circle(13, 12, 4, "#ffffff", opacity=0.9))
    return svg


def machine_fluff():
    svg = Svg(56, 44)
    svg.add(outlined_union(blob(28, 22, (14, 9, 11), 7), "#ffffff", INK, 2.5))
    return svg


def generate():
    jobs = {"Sprites/lawn%d" % r: lawn(r) for r in range(4)}
    jobs.update({
        "Sprites/rail": fence(False), "Sprites/rail1": fence(True),
        "Sprites/Farm/meadow": meadow(), "Sprites/Farm/sky": sky(), "Sprites/Farm/road": road(),
        "Sprites/Farm/warehouse": warehouse(), "Sprites/Farm/belt": belt(), "Sprites/Farm/lock_cover": lock_cover(),
        "Sprites/Farm/shadow": shadow(), "Sprites/Farm/halo": halo(), "Sprites/Farm/sign": sign(),
        "Sprites/Skeleton/Truck/body": truck_body(), "Sprites/Skeleton/Truck/wheel": wheel(),
        "Sprites/Skeleton/Truck/load": load(), "Sprites/Skeleton/Truck/puff": puff(),
        "Sprites/Skeleton/Truck/flame": flame(), "Sprites/Skeleton/Truck/speedline": speedline(),
        "Sprites/Skeleton/Machine/body": machine_body(), "Sprites/Skeleton/Machine/blade": machine_blade(),
        "Sprites/Skeleton/Machine/lamp": machine_lamp(), "Sprites/Skeleton/Machine/fluff": machine_fluff(),
    })
    return [svg.write(name) for name, svg in jobs.items()]
