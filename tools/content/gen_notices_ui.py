#!/usr/bin/env python3
"""The banner pages' layouts in "ui_menu_main" (pack "anm_dlg_eventnews", one animation per layout):

  dlg_eventnews_2     one news page: its picture or web page, the picture's tap area, its date text
  dlg_eventnews_tuto  an event's help picture
  dlg_eventnews_list  the news list

an admin message ("anm_dlg_usernews", layout "dlg_usernews", its lines in "set_usernews"),
the ticker's project "ui_announce" (pack "anm_announce", one animation per announcement type)

the picture of an admin message's row, "ui/texture/bn_user_newsｙ_news_s.png" (drawn from
content/art/shop/), and the events' pages in the three languages: each event of the sample master
data gets its how-to-play page "ui_<event>_tuto.png" in the event's sheet "event/<event>"
(content/art/event_news/, the other languages under jp/ and zhtw/), and the news web pages
content/news/news_web_1.html and _2.html (the other languages under content/news/jp/ and zhtw/).
gen_projects.py runs it after writing ui_menu_main; to run it alone:
    python3 tools/content/gen_notices_ui.py
"""
import datetime
import html
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gen_projects as gp  # noqa: E402
from gen_giftbox_ui import dialog, image, list_area, merge, plain  # noqa: E402
from gen_projects import Project  # noqa: E402
from gen_projects import BUTTON_FRAMES, BUTTON_LABELS, cell, inst, shape_map  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE = (600, 700)
# The page hangs below the title's line, which stands inside the top of the frame.
TOP = 350
BODY = (10, 15)


# The page picture's tap area is see-through: a hidden part takes no touch, so it is a clear picture.
CLEAR_MAP = shape_map("clear", "ui_menu_main_clear.png", 8, 8, [255, 255, 255, 0], [cell("clear", 8, 8)])


def clear_button_pack():
    return {"name": "btn_clear", "parts": [{"name": "root"}, {"name": "_hit_area"}], "animations": [{
        "name": "std", "role": "button", "fps": 30, "frames": BUTTON_FRAMES, "labels": BUTTON_LABELS,
        "initial": {"_hit_area": {"cell": "clear/clear", "x": 0, "y": 0, "scaleX": PAGE[0] / 8.0,
                                  "scaleY": PAGE[1] / 8.0}}}]}


def page_items():
    tap, state = inst("button_dummy_news_news_l_1", "btn_clear/std", BUTTON_FRAMES)
    state.update({"x": 0, "y": TOP - PAGE[1] / 2})
    return list_area(*PAGE, TOP) + [
        (tap, state),
        plain("ui_dummy_systemfont_1", 0, TOP - PAGE[1] - 10, sizeX=500, sizeY=30),
        plain("ui_systemfont_date", 0, TOP - PAGE[1] - 10),
        plain("ui_systemfont_maintenance_news", 0, TOP - 60, sizeX=500, sizeY=34),
    ]


def packs():
    result = [clear_button_pack()]
    dialog(result, "anm_dlg_eventnews", [
        ("dlg_eventnews_2", "dlg_eventnews_dlg_eventnews_2", page_items()),
        ("dlg_eventnews_tuto", "dlg_eventnews_dlg_eventnews_tu_1", list_area(*PAGE, TOP)),
        # The list says so while it has no row; hidden until the dialog knows.
        ("dlg_eventnews_list", "dlg_eventnews_dlg_eventnews_li_1",
         list_area(*PAGE, TOP) + [image("ui_txt_eventnews_empty", "dot/dot", 0, TOP - 200, scaleX=540 / 8,
                                        scaleY=220 / 8, hide=True)]),
    ], ["button_common_close"], body=BODY)
    checks = [plain("ui_check_base", -200, TOP - PAGE[1] - 20), plain("ui_txt_news_off", -120, TOP - PAGE[1] - 20)]
    for name in ("button_common_check_1", "button_common_check_empty_1"):
        part, state = inst(name, "btn/std", BUTTON_FRAMES)
        state.update({"x": -200, "y": TOP - PAGE[1] - 20, "scaleX": 0.4, "scaleY": 0.6})
        checks.append((part, state))
    dialog(result, "anm_dlg_usernews", [("dlg_usernews", "dlg_usernews_dlg_usernews", list_area(*PAGE, TOP) + checks)],
           ["button_common_ok_1"], body=BODY)
    result.append({"name": "set_usernews", "parts": [{"name": "root"}, {"name": "ui_systemfont_date"}],
                   "animations": [{"name": "set_usernews_txt", "fps": 30, "frames": 1, "canvas": [600, 34],
                                   "pivot": [0.0, 0.0], "initial": {"ui_systemfont_date": {"x": 10, "y": 17}}}]})
    return result


def admin_row_art():
    # A letter rather than a word: every language shares the picture.
    ink = [120, 70, 30]
    return {"width": 600, "height": 150, "background": [250, 240, 200, 255],
            "shapes": [{"rect": [240, 35, 120, 80], "radius": 6, "fill": [255, 252, 240, 255], "stroke": ink,
                        "lineWidth": 5},
                       {"poly": [[244, 40], [300, 84], [356, 40]], "fill": [255, 252, 240, 0], "stroke": ink,
                        "lineWidth": 5}]}


# The ticker: a strip per type slides in from the right, stands, and fades from frame 150 (where the
# window sends the oldest of four); the next one may start once the newest passed frame 49.
ANNOUNCE_TYPES = [("anm_announce_mission", [70, 150, 70, 220]), ("anm_announce_sale", [220, 110, 40, 220]),
                  ("anm_announce_news", [50, 100, 180, 220])]
ANNOUNCE_FRAMES = 180
STRIP = (680, 48)


def ui_announce():
    p = Project("ui_announce", [shape_map(name, "ui_announce_%s.png" % name, 8, 8, color, [cell(name, 8, 8)])
                                for name, color in ANNOUNCE_TYPES])
    for name, _ in ANNOUNCE_TYPES:
        p.pack("strip_" + name, [{"name": "root"}, {"name": "bar"}, {"name": "systemfont_announce"}], [{
            "name": "s", "fps": 30, "frames": 1,
            "initial": {"bar": {"cell": "%s/%s" % (name, name), "x": 0, "y": 0, "scaleX": STRIP[0] / 8.0,
                                "scaleY": STRIP[1] / 8.0},
                        # The window gives its words 18 or 20 points: grown here so that they read at
                        # the default window, half the design size, within the strip's height.
                        "systemfont_announce": {"x": -STRIP[0] / 2 + 16, "y": 0, "scaleX": 1.6, "scaleY": 1.6}}}])
    parts = [{"name": "root"}] + [{"name": name, "type": 3, "instance": "strip_%s/s" % name}
                                  for name, _ in ANNOUNCE_TYPES]
    anims = []
    for shown, _ in ANNOUNCE_TYPES:
        # The origin is the screen's centre; the window lifts each strip to the top and stacks older ones
        # below it, so this puts the newest just under the map's header.
        initial = {name: {"instance": {"start": 0, "end": 0, "loop": 0, "flags": 1}, "x": 0, "y": -80,
                          "hide": name != shown} for name, _ in ANNOUNCE_TYPES}
        anims.append({"name": shown, "fps": 30, "frames": ANNOUNCE_FRAMES, "initial": initial,
                      "keys": {shown: {"x": [[0, 750], [15, 0]],
                                       "opacity": [[0, 255], [150, 255], [ANNOUNCE_FRAMES - 1, 0]]}}})
    p.pack("anm_announce", parts, anims)
    return p


# --- the events' pages ----------------------------------------------------------------------------

LANGUAGES = {"en": "EN", "jp": "JP", "zhtw": "ZHTW"}
MASTER = os.path.join(ROOT, "content", "masterData", "quroquroMaster%s.json")

# What each event is and how it is played, by event id and language. A stage's line is filled from
# the master data: its number, moves, the pieces its mission asks for and the coins it gives.
EVENT_TEXTS = {
    "ev001": {
        "en": {"what": ["Spring has come to the meadow! Three event",
                        "stages bloom on a map of their own, and",
                        "each one gives coins when you clear it."],
               "how": ["Tap the event's button on the map to walk",
                       "into the meadow. Clear each stage's mission",
                       "before the moves run out; a cleared stage",
                       "opens the next one."],
               "stage": "Stage {n}: clear {count} pieces in {moves} moves, {amount} coins"},
        "jp": {"what": ["草原に春がやってきました！",
                        "専用のマップに3つのイベントステージが",
                        "咲いています。クリアするとコインが",
                        "もらえます。"],
               "how": ["マップのイベントボタンをタップすると",
                       "草原のマップに入れます。手数がなくなる",
                       "前に各ステージのミッションを達成しよう。",
                       "クリアすると次のステージが開きます。"],
               "stage": "ステージ{n}：{moves}手でコマを{count}個消す　コイン{amount}枚"},
        "zhtw": {"what": ["春天來到了草原！",
                          "專屬地圖上開出了三個活動關卡，",
                          "過關就能獲得金幣。"],
                 "how": ["點一下地圖上的活動按鈕，就能進入",
                         "草原的地圖。在步數用完之前達成",
                         "每個關卡的任務，過關後會開放下一關。"],
                 "stage": "第{n}關：{moves}步消除{count}個棋子　金幣{amount}"},
        # The place its map button leads to, short enough for the button's foot.
        "button": {"en": "Meadow", "jp": "春の草原", "zhtw": "春日草原"},
    },
}
WORDS = {"how": {"en": "How to play", "jp": "あそびかた", "zhtw": "玩法"},
         "back": {"en": "Back", "jp": "戻る", "zhtw": "返回"},
         "news": {"en": "News", "jp": "お知らせ", "zhtw": "最新消息"}}
MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
          "November", "December"]


def when(start, end, language):
    """The event's days, from its master row's times (milliseconds, shown in UTC)."""
    a, b = (datetime.datetime.fromtimestamp(t / 1000, datetime.timezone.utc) for t in (start, end))
    if language == "en":
        return "From %d %s %d to %d %s %d" % (a.day, MONTHS[a.month - 1], a.year, b.day, MONTHS[b.month - 1], b.year)
    joint = "から" if language == "jp" else "至"
    tail = "まで" if language == "jp" else ""
    return "%d年%d月%d日%s%d年%d月%d日%s" % (a.year, a.month, a.day, joint, b.year, b.month, b.day, tail)


def events():
    """Each event of the sample data that has a map of its own (a detail of type 1), in each language:
    its name, days and stage lines. The dojo and the campaigns have their own pages."""
    found = {}
    for language, suffix in LANGUAGES.items():
        with open(MASTER % suffix, encoding="utf-8") as f:
            data = json.load(f)["masterData"]
        mapped = {d["eventId"] for d in data.get("MastEventDetail", []) if d["type"] == 1}
        for row in data.get("MastEvent", []):
            eid = row["eventId"]
            if eid not in mapped:
                continue
            if eid not in EVENT_TEXTS:
                raise SystemExit("gen_notices_ui: the event %s has no page text in EVENT_TEXTS" % eid)
            text = EVENT_TEXTS[eid][language]
            maps = {a["mapId"] for a in data.get("MastEventAreaOpen", []) if a["eventId"] == eid}
            stages = sorted((s for s in data.get("MastEventStage", []) if s["mapId"] in maps),
                            key=lambda s: s["stageNumber"])
            lines = []
            for stage in stages:
                sid = stage["eventStageId"]
                count = sum(m["count"] for m in data.get("MastEventStageMission", []) if m["eventStageId"] == sid)
                # What the stage's first clear pays (result kind 0); a clear again and a lost play pay less.
                amount = sum(r["amount"] for r in data.get("MastEventStageReward", [])
                             if r["eventStageId"] == sid and r["rewardType"] == 0)
                lines.append(text["stage"].format(n=stage["stageNumber"], moves=stage["moveCount"], count=count,
                                                  amount=amount))
            found.setdefault(eid, {})[language] = {
                "button": EVENT_TEXTS[eid]["button"][language], "name": row["eventName"], "when": when(row["startDate"], row["endDate"], language),
                "what": text["what"], "how": text["how"], "stages": lines}
    return found


EVENT_WIDTH = 600
EVENT_PICTURE = 280


def event_picture(width=EVENT_WIDTH, height=EVENT_PICTURE):
    """The meadow of the event's board: its sky, clouds and grass, a road of three stage marks and pieces."""
    import gen_help_ui as hu
    with open(os.path.join(ROOT, "content", "art", "puzzle_bg", "ui_puzzle_bg_ev001.json"), encoding="utf-8") as f:
        board = json.load(f)["frames"][0]
    sky = board["background"]["gradient"][0][1]
    hills = [shape["fill"] for shape in board["shapes"] if shape["circle"][1] > board["height"]]
    shapes = [{"rect": [0, 0, width, height * 0.5], "fill": sky + [255]},
              {"rect": [0, height * 0.5, width, height * 0.5], "fill": hills[0] if hills else [150, 200, 120, 255]}]
    scale = width / float(board["width"])
    for shape in board["shapes"]:
        x, y, r = shape["circle"]
        if y < board["height"] / 2:  # the clouds
            shapes.append({"circle": [round(x * scale, 1), round(y * scale * 0.6, 1), round(r * scale * 0.8, 1)],
                           "fill": shape["fill"]})
    road = height * 0.6
    shapes.append({"rect": [60, road - 9, width - 120, 18], "radius": 9, "fill": [220, 190, 140, 255]})
    for i in range(3):
        x = 110 + (width - 220) / 2 * i
        shapes += hu.borrow("map", "ma_common", (0, 0, 112, 112), (x - 42, road - 42), 0.75)
        shapes.append(hu.word(str(i + 1), x, road + 10, 28, (255, 255, 255, 255)))
    for i, kind in enumerate(hu.PIECES[:4]):
        shapes += hu.piece(kind, width / 2 + (i - 1.5) * 90, height * 0.86, 56)
    return shapes


def event_page(eid, page):
    """The frame "ui_<event>_tuto.png": the event's name and days, a picture, what it is, its stages
    and how to play it."""
    rows = [("name", 40)] + [(None, 14)] + [("when", 26)] + [("picture", 0)] + \
        [(line, 26) for line in page["what"]] + [(None, 14)] + [(line, 24) for line in page["stages"]] + \
        [(None, 14)] + [(line, 26) for line in page["how"]]
    shapes = []
    y = 24
    body = []
    for text, size in rows:
        if text == "picture":
            shapes.append({"rect": [20, y, EVENT_WIDTH - 40, EVENT_PICTURE], "radius": 10, "fill": [255, 255, 255],
                           "stroke": [200, 180, 150], "lineWidth": 2})
            for s in event_picture(EVENT_WIDTH - 40, EVENT_PICTURE):
                body.append(_moved(s, 20, y))
            y += EVENT_PICTURE + 24
            continue
        if text is None:
            y += size
            continue
        value = page[text] if text in ("name", "when") else text
        color = [90, 60, 30, 255] if text == "name" else [70, 50, 30, 255]
        body.append({"text": value, "at": [EVENT_WIDTH / 2, y + size], "size": size, "color": color,
                     "align": "center"})
        y += size + 16
    height = int(y + 24)
    frame = [{"rect": [4, 4, EVENT_WIDTH - 8, height - 8], "radius": 12, "fill": [250, 248, 230],
              "stroke": [120, 140, 60], "lineWidth": 3}]
    return {"name": "ui_%s_tuto.png" % eid, "width": EVENT_WIDTH, "height": height, "shapes": frame + shapes + body}


# The looks of an event's map button, by the frame's suffix: normal, touched (darker), disabled (grey).
BUTTON_LOOKS = {"n": lambda c: c, "t": lambda c: [round(v * 0.75) for v in c[:3]] + c[3:],
                "d": lambda c: [round((c[0] + c[1] + c[2]) / 3)] * 3 + c[3:]}


def event_button(eid, page, look):
    """The frame "ui_<event>_button_mission_<look>.png" the map's event button wears: the event's
    meadow under a sky (the button's own word stands there), and the place the button leads to on a
    ribbon along its foot, clear of the completion rate the game writes across its middle."""
    from gen_map_projects import EVENT_FACE
    w, h = EVENT_FACE
    tone = BUTTON_LOOKS[look]
    # The sky behind the button's word, the meadow's green (as plain as the face, so the rate's white
    # letters read on it) across the middle, flowers only at its sides.
    # The meadow reaches up to the rate's band whole: its tallest letters (Chinese and Japanese
    # fill their squares) stand on green, not on the pale sky; the ribbon below leaves a gap.
    meadow = h * 0.36
    shapes = [{"rect": [0, 0, w, h], "radius": 8, "fill": tone([140, 200, 240, 255])},
              {"circle": [w - 12, 10, 8], "fill": tone([255, 214, 90, 255])},
              {"circle": [20, h * 1.1, h * 0.8], "fill": tone([80, 160, 70, 255])},
              {"circle": [w - 16, h * 1.15, h * 0.8], "fill": tone([75, 150, 65, 255])},
              {"rect": [0, meadow, w, h - meadow], "radius": 8, "fill": tone([70, 150, 62, 255])}]
    for i, (x, y) in enumerate([(7, 46), (w - 7, 48)]):
        shapes.append({"circle": [x, y, 3], "fill": tone([250, 120, 160, 255] if i % 2 else [255, 240, 120, 255])})
    ribbon = 22
    shapes.append({"rect": [4, h - ribbon - 4, w - 8, ribbon], "radius": 6, "fill": tone([60, 120, 50, 255])})
    shapes.append({"text": page["button"], "at": [w / 2, h - 8], "size": 20, "width": w - 16,
                   "color": [255, 255, 255, 255], "align": "center"})
    shapes.append({"rect": [1, 1, w - 2, h - 2], "radius": 8, "stroke": tone([255, 255, 255, 255]), "lineWidth": 3})
    return {"name": "ui_%s_button_mission_%s.png" % (eid, look), "width": w, "height": h, "shapes": shapes}


def revival_head(eid, page):
    """The frame "ui_<event>_revival_head.png" heading the event's row in the event lists: the
    event's name, as its map button says it, on its meadow."""
    from gen_eventmodes_ui import HEAD
    w, h = HEAD
    shapes = [{"rect": [0, 0, w, h], "radius": 8, "fill": [140, 200, 240, 255]},
              {"circle": [w - 14, 12, 8], "fill": [255, 214, 90, 255]},
              {"rect": [0, h * 0.45, w, h * 0.55], "radius": 8, "fill": [70, 150, 62, 255]},
              {"text": page["button"], "at": [w / 2, h - 18], "size": 30, "width": w - 16,
               "color": [255, 255, 255, 255], "align": "center"},
              {"rect": [1, 1, w - 2, h - 2], "radius": 8, "stroke": [255, 255, 255, 255], "lineWidth": 3}]
    return {"name": "ui_%s_revival_head.png" % eid, "width": w, "height": h, "shapes": shapes}


def _moved(shape, dx, dy):
    s = json.loads(json.dumps(shape))
    if "circle" in s:
        s["circle"][0] += dx
        s["circle"][1] += dy
    elif "rect" in s:
        s["rect"][0] += dx
        s["rect"][1] += dy
    else:
        s["at"][0] += dx
        s["at"][1] += dy
    return s


# --- the news web pages --------------------------------------------------------------------------------

def _rgba(color):
    alpha = color[3] / 255.0 if len(color) > 3 else 1.0
    return "rgba(%d,%d,%d,%.3g)" % (color[0], color[1], color[2], alpha)


def svg(shapes, width, height):
    """Our art's shapes (circles, rounded rectangles, words) as an inline SVG picture."""
    out = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d">' % (width, height)]
    for s in shapes:
        stroke = ""
        if "stroke" in s:
            stroke = ' stroke="%s" stroke-width="%g"' % (_rgba(s["stroke"]), s.get("lineWidth", 1))
        fill = _rgba(s["fill"]) if "fill" in s else "none"
        if "circle" in s:
            x, y, r = s["circle"][:3]
            out.append('<circle cx="%g" cy="%g" r="%g" fill="%s"%s/>' % (x, y, r, fill, stroke))
        elif "rect" in s:
            x, y, w, h = s["rect"]
            out.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"%s/>'
                       % (x, y, w, h, s.get("radius", 0), fill, stroke))
        elif "text" in s:
            out.append('<text x="%g" y="%g" font-size="%g" fill="%s" text-anchor="middle">%s</text>'
                       % (s["at"][0], s["at"][1], s["size"], _rgba(s.get("color", [0, 0, 0])), html.escape(s["text"])))
    out.append("</svg>")
    return "".join(out)


NEWS_STYLE = """  html, body { margin: 0; height: 100%%; background: %s; color: #ffffff; font-family: sans-serif; }
  h1 { margin: 0 0 1vh; font-size: min(7vw, 6vh); }
  p { margin: 0.5vh 0; font-size: min(4.2vw, 3.6vh); }
"""


def first_sentence(lines, language):
    """The first sentence of a text written in lines, and the rest."""
    text = (" " if language == "en" else "").join(lines)
    ends = [text.find(mark) for mark in ("!", "！", ".", "。") if mark in text]
    cut = min(ends) + 1 if ends else len(text)
    return text[:cut].strip(), text[cut:].strip()


def news_pages(eid, page, language):
    """The first page: the event's name, days and first words over the green; the blue block under
    them shows the meadow and leads to the second page; the rest of what the event is below it. The
    second page: how to play it and its stages, over the pink."""
    lang = {"en": "en", "jp": "ja", "zhtw": "zh-Hant"}[language]
    head = ('<!DOCTYPE html>\n<html lang="%s">\n<head>\n<meta charset="utf-8">\n'
            '<meta name="viewport" content="width=device-width">\n<title>%s</title>\n<style>\n'
            % (lang, WORDS["news"][language]))
    opening, rest = first_sentence(page["what"], language)
    first = head + NEWS_STYLE % "#1c8c5a" + """  header { height: 30vh; padding: 2vh 5vw 0; box-sizing: border-box; overflow: hidden; }
  a.more { display: flex; flex-direction: column; align-items: center; justify-content: center; height: 40vh;
           margin: 0 5vw; background: #1846c8; color: #ffffff; font-size: min(6vw, 5vh); text-decoration: none;
           border-radius: 3vw; }
  a.more svg { width: 60vw; height: 26vh; margin-bottom: 2vh; }
  footer { height: 16vh; margin: 1.5vh 5vw 0; overflow: hidden; }
  footer p { font-size: min(3.6vw, 3vh); }
</style>
</head>
<body>
<header>
  <h1>%s</h1>
  <p>%s</p>
  <p>%s</p>
</header>
<a class="more" href="news_web_2.html">%s<span>%s →</span></a>
<footer><p>%s</p></footer>
</body>
</html>
""" % (html.escape(page["name"]), html.escape(page["when"]), html.escape(opening),
       svg(event_picture(EVENT_WIDTH, EVENT_PICTURE), EVENT_WIDTH, EVENT_PICTURE), WORDS["how"][language],
       html.escape(rest))
    joiner = " " if language == "en" else ""
    second = head + NEWS_STYLE % "#b83c8c" + """  section { padding: 4vh 5vw; }
  li { font-size: min(4.2vw, 3.6vh); margin: 0.5vh 0; }
  a { color: #ffffff; }
</style>
</head>
<body>
<section>
  <h1>%s</h1>
  <p>%s</p>
  <ul>
%s
  </ul>
  <p><a href="news_web_1.html">%s</a></p>
</section>
</body>
</html>
""" % (WORDS["how"][language] + " · " + html.escape(page["name"]), html.escape(joiner.join(page["how"])),
       "\n".join("    <li>%s</li>" % html.escape(line) for line in page["stages"]), WORDS["back"][language])
    return {"news_web_1.html": first, "news_web_2.html": second}


def write_event_pages():
    found = events()
    for language in LANGUAGES:
        sub = [] if language == "en" else [language]
        art = os.path.join(ROOT, "content", "art", "event_news", *sub)
        os.makedirs(art, exist_ok=True)
        for eid, pages in found.items():
            with open(os.path.join(art, eid + ".json"), "w", encoding="utf-8") as f:
                frames = [event_page(eid, pages[language])]
                frames += [event_button(eid, pages[language], look) for look in BUTTON_LOOKS]
                json.dump({"frames": frames}, f, indent=1, ensure_ascii=False)
                f.write("\n")
        # Every event's row header in one sheet, which the event lists load whole.
        with open(os.path.join(art, "ev_revival_head.json"), "w", encoding="utf-8") as f:
            json.dump({"frames": [revival_head(eid, found[eid][language]) for eid in sorted(found)]}, f, indent=1,
                      ensure_ascii=False)
            f.write("\n")
        # The news pages tell of the first event.
        eid = sorted(found)[0]
        news = os.path.join(ROOT, "content", "news", *sub)
        os.makedirs(news, exist_ok=True)
        for name, text in news_pages(eid, found[eid][language], language).items():
            with open(os.path.join(news, name), "w", encoding="utf-8") as f:
                f.write(text)


def main():
    merge("ui_menu_main", packs(), [CLEAR_MAP])
    write_event_pages()
    ui_announce().write(".")
    folder = os.path.join(ROOT, "content", "art", "shop")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "bn_user_newsｙ_news_s.json"), "w", encoding="utf-8") as f:
        json.dump(admin_row_art(), f, indent=1)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
