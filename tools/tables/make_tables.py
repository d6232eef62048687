#!/usr/bin/env python3
"""Writes the 21 balance tables of Flockstead to assets/Data/*.csv.

The curves are set by the parameters below, so balance work tunes them here and regenerates:

    python3 tools/tables/make_tables.py            # writes assets/Data/
    python3 tools/tables/make_tables.py --out DIR  # writes somewhere else

Format: UTF-8 without a byte order mark, bare line feeds, a header of Chinese column names, rows keyed
1..N in the first column, no quoting (no cell may hold a comma). Large amounts are written as whole
numbers in plain decimal.
"""

import argparse
import os

PASTURES = 15
PASTURE_LEVELS = 30           # capacity equals the level, so at most 30 sheep fit a band
PLAYER_LEVELS = 100           # pasture n opens at player level 5 * (n - 1); room after pasture 15 at 70
MACHINE_LEVELS = 500
TALENT_LEVELS = 5

# Pastures: wool per shearing and upgrade price of pasture n at level L.
BASE_YIELD = 16.0             # pasture 1, level 1: 16 wool x 1 sheep / 25 s shows as 1 wool a second
YIELD_JUMP = 9.5              # each new pasture yields this much more per shearing
YIELD_PER_LEVEL = 0.80        # yield grows linearly: base * (1 + 0.80 * (L - 1)), at least 1 a level
BASE_PRICE = 100.0            # pasture 1, level 1 -> 2: affordable with the 100 starting coins
PRICE_JUMP = 7.0              # each new pasture's prices start this much higher
PRICE_GROWTH = 1.2            # per level: level 30 costs about 200 times level 1, the whole pasture 1000
SHEEP_SPEED = 70.0            # walking speed at level 1: a lane takes 9 s
SPEED_PER_LEVEL = 0.01        # +1 % of the level-1 speed per level
WOOL_TIME = 3.0               # seconds shorn at level 1
EAT_TIME = 12.0               # seconds grazing at level 1: a round of about 33 s, 28 s at level 30,
TIME_CUT_PER_LEVEL = 0.02     # as both times shorten by this much per level; long rounds keep the
                              # simulator's 0.05 s frames within 1 % of the economy

# Player levels: experience needed and the level-up award (coins below level 10, gems from 10 on).
BASE_EXP = 80.0
EXP_KNEE = 10                 # levels up to the knee grow by EXP_GROWTH_EARLY
EXP_GROWTH_EARLY = 2.3        # a brisk start: 80, 184, 423, 973 experience for levels 1 to 4
EXP_KNEE_LATE = 28            # levels after the knee up to this one grow by EXP_GROWTH,
EXP_GROWTH = 1.8              # about 19x per five levels: pastures 3 to 6 come while the truck is small
EXP_GROWTH_LATE = 1.62        # the rest by this: about 11x per five levels, as the warehouse grows
COIN_AWARD_SHARE = 0.4        # coin award as a share of the level's experience
GEM_LEVEL = 10
BASE_GEMS = 3
GEMS_STEP_LEVELS = 10         # one more gem per award every ten levels

# Warehouse: truck speed (a trip is 1100 / speed seconds), load and upgrade price. Sales, and with them
# experience, go no faster than the truck; its price grows faster than its load, so from the middle game
# on the warehouse paces the levels, while the coins earned away from the game (which follow the
# pastures' output, not the truck) lift a player who comes back every few hours. From MACHINE_KNEE on
# both grow slowly, so a player who plays on for days still finds a level every hour or two and the
# truck never catches up with a full farm.
TRUCK_SPEED = 110.0
TRUCK_SPEED_STEP = 1.0        # +1 % of the level-1 speed per level
TRUCK_LOAD = 31.0
MACHINE_PRICE = 40.0
MACHINE_KNEE = 200
TRUCK_LOAD_GROWTH = 1.15      # per level up to the knee
MACHINE_PRICE_GROWTH = 1.1974
TRUCK_LOAD_GROWTH_LATE = 1.05  # per level after it
MACHINE_PRICE_GROWTH_LATE = 1.058

COINS_TOP = 100               # a tapped sheep gives its pasture's upgrade price / 100

SHEEP = [
    ("棉花羊", "Cotton Sheep"), ("奶油羊", "Cream Sheep"), ("蜂蜜羊", "Honey Sheep"),
    ("薄荷羊", "Mint Sheep"), ("樱桃羊", "Cherry Sheep"), ("云朵羊", "Cloud Sheep"),
    ("海盐羊", "Sea Salt Sheep"), ("星光羊", "Starlight Sheep"), ("琥珀羊", "Amber Sheep"),
    ("极光羊", "Aurora Sheep"), ("翡翠羊", "Jade Sheep"), ("熔岩羊", "Lava Sheep"),
    ("月影羊", "Moonshadow Sheep"), ("雷霆羊", "Thunder Sheep"), ("黄金羊", "Golden Sheep"),
]

# Talents in formula order: (Chinese, English, 1 raises / 0 lowers, bonus per level in percent, prices).
TALENTS = [
    ("羊圈升级价格", "Sheepcote upgrade price", 0, [2, 4, 6, 8, 10], [2, 4, 8, 16, 32]),
    ("升级所需经验", "Experience to level up", 0, [2, 4, 6, 8, 10], [2, 4, 8, 16, 32]),
    ("升级奖励", "Level-up reward", 1, [5, 10, 15, 20, 25], [2, 4, 8, 16, 32]),
    ("货车运量", "Truck load", 1, [10, 20, 30, 40, 50], [2, 4, 8, 16, 32]),
    ("出售收益", "Sale income", 1, [2, 4, 6, 8, 10], [3, 6, 12, 24, 48]),
    ("仓库升级价格", "Warehouse upgrade price", 0, [2, 4, 6, 8, 10], [2, 4, 8, 16, 32]),
    ("重置收益", "Reset bonus", 1, [1, 2, 3, 4, 5], [3, 6, 12, 24, 48]),
    ("天赋价格", "Talent price", 0, [2, 4, 6, 8, 10], [2, 4, 8, 16, 32]),
    ("离线收益", "Offline earnings", 1, [10, 20, 30, 40, 50], [2, 4, 8, 16, 32]),
    ("羊毛产量", "Wool yield", 1, [5, 10, 15, 20, 25], [3, 6, 12, 24, 48]),
]

# Texts that a Localization can carry besides the sheep names: key, Chinese, English.
TEXTS = [
    ("MAX", "最大", "MAX"), ("Reset", "重置", "Reset"), ("Level", "等级", "Level"),
    ("Quantity", "数量", "Quantity"), ("Speed", "速度", "Speed"), ("Output", "产量", "Output"),
    ("Upgrade", "升级", "Upgrade"), ("Unlock", "解锁", "Unlock"), ("Warehouse", "仓库", "Warehouse"),
    ("Truck", "货车", "Truck"), ("Load", "运量", "Load"), ("Sheepcote", "羊圈", "Sheepcote"),
    ("Settings", "设置", "Settings"), ("Music", "音乐", "Music"), ("Sound", "音效", "Sound"),
    ("Language", "语言", "Language"), ("Sign In", "签到", "Sign In"), ("Talent", "天赋", "Talent"),
    ("Claim", "领取", "Claim"), ("Double", "双倍", "Double"), ("Speed Up", "加速", "Speed Up"),
    ("Offline Earnings", "离线收益", "Offline Earnings"), ("Rate Us", "给我们评分", "Rate Us"),
    ("Later", "以后再说", "Later"), ("Day", "天", "Day"), ("Full", "满级", "Full"),
    ("Close", "关闭", "Close"), ("Level Up", "升级奖励", "Level Up"),
]

# The panels' and the farm's own texts: key, Chinese, English. "{0}" is where a value goes; a "\\n"
# written in a text breaks its line.
UI_TEXTS = [
    ("Setting", "设置", "Setting"),
    ("Offline Rewards", "离线奖励", "Offline Rewards"),
    ("Offline Info", "您不在时，您的工厂不停的在为您工作！", "Your factory worked for you\\nwhen you left!"),
    ("Unlock Info", "解锁强大的绵羊！", "Unlock the powerful sheep"),
    ("Unlock Sheep", "解锁羊", "Unlock sheep"),
    ("OK", "好的", "OK"),
    ("Rate Us Title", "评价我们", "Rate Us"),
    ("Like Question", "喜欢我们的游戏吗？", "Do you like our game ?"),
    ("Feedback", "好评", "Feedback"),
    ("Later Button", "以后", "Later"),
    ("Sheepcote N", "羊圈{0}", "Sheepcote {0}"),
    ("Sheepcote Number", " {0}：", " {0}:"),
    ("Max", "最大", "Max"),
    ("Reset Tips",
     "重置使该羊圈回到1级\\n羊毛产量<color=#B0301F>翻倍</color> 出售收益<color=#B0301F>+{0}%</color>",
     "Reset the sheepcote back to level 1\\n<color=#B0301F>Double wool</color>  Revenues <color=#B0301F>+{0}%</color>"),
    ("Video Loading", "广告正在加载", "Video is loading"),
    ("Level Up Info", "恭喜升级成功获得奖励！", "Level up and get rewards !"),
    ("Unlocked Sheep", "恭喜解锁{0}!", "Congratulations to unlock {0}!"),
    ("REV", "收益", "REV"),
    ("Minutes", "{0}分钟", "{0} mins"),
    ("REV x2", "收益x2", "REV x2"),
    ("Lasts Minutes", "持续{0}分钟", "Last {0} minutes"),
    ("Speed Up Info", "羊与仓库卡车速度x2", "Sheep and truck speed x2"),
    ("Flash Sheep", "闪电绵羊", "Flash sheep"),
    ("Speed Up Now", "立即加速", "Speed up"),
    ("Free Speed Up", "免费加速", "Speed up"),
    ("Reach Level", "到达{0}级解锁", "Reach {0} to unlock"),
    ("Volume", "容量", "Volume"),
    ("Locked", "未解锁", "Locked"),
    ("Claim After", "{0}  后领取", "{0}  Claim after"),
    ("Daily Rewards", "每日签到", "Daily Rewards"),
    ("Day N", "第{0}天", "Day {0}"),
    ("Open Now", "立即解锁", "Open now"),
    ("Coins Short", "还差{0}金币", "{0} more coins needed"),
    ("Gems Short", "还差{0}宝石", "{0} more gems needed"),
    ("Export Save", "导出存档", "Export save"),
    ("Import Save", "导入存档", "Import save"),
    ("Import Question", "用导入的存档替换这个农场吗？", "Replace this farm with the imported save?"),
    ("Replace", "替换", "Replace"),
    ("Cancel", "取消", "Cancel"),
    ("Save Exported", "存档已导出到：{0}", "Save exported to {0}"),
    ("Export Failed", "存档未能导出，请再试一次", "The save could not be exported; please try again"),
    ("Import Where", "请把要导入的存档放在：{0}", "Put the save to import at {0}"),
    ("Save Not Ours", "这个文件不是本游戏的存档，农场没有改变", "This file is not a Flockstead save; your farm is unchanged"),
    ("Save Damaged", "这个存档已损坏，农场没有改变", "This save is damaged; your farm is unchanged"),
    ("Save Unreadable", "无法读取这个文件，农场没有改变", "This file cannot be read; your farm is unchanged"),
]


def whole(value):
    return str(int(round(value)))


def decimal(value):
    text = f"{value:.3f}".rstrip("0").rstrip(".")
    return text if text else "0"


def pasture_rows(n):
    rows = []
    last_yield = 0
    for level in range(1, PASTURE_LEVELS + 1):
        step = level - 1
        base_yield = BASE_YIELD * YIELD_JUMP ** (n - 1)
        base_price = BASE_PRICE * PRICE_JUMP ** (n - 1)
        # Every level shears at least one more wool, so the upgrade panel never promises "+0".
        last_yield = max(round(base_yield * (1 + YIELD_PER_LEVEL * step)), last_yield + 1)
        rows.append([
            str(level), str(level),
            decimal(SHEEP_SPEED * (1 + SPEED_PER_LEVEL * step)),
            decimal(WOOL_TIME - TIME_CUT_PER_LEVEL * step),
            decimal(EAT_TIME - TIME_CUT_PER_LEVEL * step),
            str(last_yield),
            whole(base_price * PRICE_GROWTH ** step),
        ])
    return rows


def player_rows():
    rows = []
    for level in range(1, PLAYER_LEVELS + 1):
        early = min(level, EXP_KNEE) - 1
        middle = min(max(level, EXP_KNEE), EXP_KNEE_LATE) - EXP_KNEE
        late = max(level, EXP_KNEE_LATE) - EXP_KNEE_LATE
        exp = BASE_EXP * EXP_GROWTH_EARLY ** early * EXP_GROWTH ** middle * EXP_GROWTH_LATE ** late
        if level < GEM_LEVEL:
            award = exp * COIN_AWARD_SHARE
        else:
            award = BASE_GEMS + (level - GEM_LEVEL) // GEMS_STEP_LEVELS
        rows.append([str(level), whole(exp), whole(award)])
    return rows


def machine_rows():
    rows = []
    load, price = TRUCK_LOAD, MACHINE_PRICE
    for level in range(1, MACHINE_LEVELS + 1):
        if level > 1:
            late = level > MACHINE_KNEE
            load *= TRUCK_LOAD_GROWTH_LATE if late else TRUCK_LOAD_GROWTH
            price *= MACHINE_PRICE_GROWTH_LATE if late else MACHINE_PRICE_GROWTH
        rows.append([str(level), decimal(TRUCK_SPEED + TRUCK_SPEED_STEP * (level - 1)), whole(load), whole(price)])
    return rows


def tables():
    join = lambda values: "_".join(str(v) for v in values)
    result = {
        "RoleInfo": (["id", "名字", "英文"], [["1", "牧场主", "Rancher"]]),
        # Lines shorter than three characters are skipped, so the pasture list carries a name column.
        "AreaInfo": (["id", "名字"], [[str(n), f"羊圈{n}"] for n in range(1, PASTURES + 1)]),
        "GameLevelInfo": (["id", "升级经验", "奖励金币"], player_rows()),
        "MachineInfo": (["id", "运输速度", "运输容量", "升级价格"], machine_rows()),
        "SheepInfo": (["id", "名字", "英文", "头顶金币系数", "测试"],
                      [[str(i), cn, us, str(COINS_TOP), f"羊{i}"] for i, (cn, us) in enumerate(SHEEP, 1)]),
        "GeniusInfo": (["id", "详情", "详情1", "加成增减（0减1加）", "价格", "加成"],
                       [[str(i), cn, us, str(is_add), join(price), join(add)]
                        for i, (cn, us, is_add, add, price) in enumerate(TALENTS, 1)]),
    }
    for n in range(1, PASTURES + 1):
        result[f"Area{n}Info"] = (["id", "剪毛机容量", "速度", "剪毛时间", "吃草时间", "羊毛产量", "升级价格"],
                                  pasture_rows(n))
    texts = [(us, cn, us) for cn, us in SHEEP] + TEXTS + UI_TEXTS + [(us, cn, us) for cn, us, *_ in TALENTS]
    result["LanguageInfo"] = (["id", "名字", "中文", "英文"],
                              [[str(i), key, cn, us] for i, (key, cn, us) in enumerate(texts, 1)])
    return result


def check(name, header, rows):
    for row in [header] + rows:
        # The loader skips lines shorter than three characters.
        if len(",".join(row)) < 3 or len(row) > len(header) or any("," in c or "\n" in c for c in row):
            raise SystemExit(f"{name}: bad row {row}")
    for index, row in enumerate(rows, 1):
        if row[0] != str(index):
            raise SystemExit(f"{name}: row {index} has key {row[0]}")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "Data"))
    out = parser.parse_args().out
    os.makedirs(out, exist_ok=True)
    for name, (header, rows) in tables().items():
        check(name, header, rows)
        with open(os.path.join(out, name + ".csv"), "w", encoding="utf-8", newline="\n") as file:
            file.write("\n".join(",".join(row) for row in [header] + rows) + "\n")
    print(f"wrote {len(tables())} tables to {out}")


if __name__ == "__main__":
    main()
