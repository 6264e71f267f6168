#!/usr/bin/env python3
"""Writes the maker's pages into site/ from site/news.json (what is new, tips, the boyfriends'
lines, the maker's other titles, the store links).

Every page stands alone: its style inline, its pictures beside it under site/img and
site/shots, no fonts, scripts or pictures from anywhere else. A page reads fully without
scripts; where scripts run, a banner or window picks one of its strips or titles at each load.

    tools/site/make_site.py [--check]    (--check: fail when site/ differs from what it writes)

The screenshots in site/shots come from tools/site/make_shots.
"""
import html
import json
import os
import shutil
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SITE = os.path.join(ROOT, "site")
AD_PAGES = ("ad.html", "ad2.html", "ad7.html", "ad8.html", "cm1.html")
PLATFORMS = {
    "ios": {"ads": "ad/ios/lumipo", "home": "apple", "store": "App Store", "device": "iPhone・iPad"},
    "android": {"ads": "ad/android/lumipo", "home": "android", "store": "Google Play",
                "device": "Android 端末"},
}
FONTS = ('"Hiragino Maru Gothic ProN","Hiragino Sans","BIZ UDPGothic","Noto Sans CJK JP",'
         '"VL PGothic",sans-serif')
PALETTE = ":root{--cream:#fff7f2;--blush:#ffd9e4;--rose:#ff6f9c;--deep:#c23a6b;--ink:#3b2a33;" \
          "--line:#7a2f4f;--mint:#9fe0c9;--sky:#bfe3ff}"

# Picks one of the hidden choices at each load (the first shows where scripts do not run).
ROTATE = """<script>
(function () {
  var groups = {};
  document.querySelectorAll("[data-pick]").forEach(function (e) {
    (groups[e.getAttribute("data-pick")] = groups[e.getAttribute("data-pick")] || []).push(e);
  });
  Object.keys(groups).forEach(function (k) {
    var all = groups[k], n = Math.floor(Math.random() * all.length);
    all.forEach(function (e, i) { e.hidden = i !== n; });
  });
})();
</script>"""

e = html.escape


def page(title, style, body, script=""):
    return f"""<!DOCTYPE html>
<html lang="ja">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{e(title)}</title>
<style>
{PALETTE}
*{{box-sizing:border-box}}
[hidden]{{display:none!important}}
{style}
</style>
</head>
<body>
{body}
{script}
</body>
</html>
"""


def up(path):
    """From a page at PATH to the site's root."""
    return "../" * path.count("/")


# ---- banners: a strip 100 units high. The game screen's view is that strip (wider than 3:1);
# the side screens' reach the stage's full height, of which the strip is the top 100 of 960.
BANNER_STYLE = """:root{--u:1vh}
@media (max-aspect-ratio:3/1){:root{--u:calc(100vh / 960)}}
html,body{margin:0;height:100%;overflow:hidden;background:var(--cream);font-family:@FONTS@;color:var(--ink)}
a.strip{display:flex;align-items:center;gap:calc(var(--u)*14);height:calc(var(--u)*100);
padding:0 calc(var(--u)*18);text-decoration:none;color:inherit;overflow:hidden;
background:linear-gradient(90deg,var(--blush),var(--cream) 60%,var(--blush));
border-top:calc(var(--u)*4) solid var(--rose)}
.pic{flex:none;width:calc(var(--u)*68);height:calc(var(--u)*68);border-radius:calc(var(--u)*16)}
.face{display:flex;align-items:center;justify-content:center;color:#fff;font-weight:bold;
text-shadow:0 0 calc(var(--u)*3) var(--line),0 0 calc(var(--u)*3) var(--line);
font-size:calc(var(--u)*30);border:calc(var(--u)*4) solid var(--line)}
.text{flex:1;min-width:0}
.tag{display:inline-block;font-size:calc(var(--u)*17);line-height:1.25;padding:0 calc(var(--u)*10);
border-radius:calc(var(--u)*12);background:var(--rose);color:#fff;font-weight:bold}
.line{margin:calc(var(--u)*2) 0 0;font-size:calc(var(--u)*23);line-height:1.2;font-weight:bold;
overflow:hidden;display:-webkit-box;-webkit-box-orient:vertical;-webkit-line-clamp:2;line-clamp:2}
.go{flex:none;font-size:calc(var(--u)*20);font-weight:bold;color:#fff;background:var(--deep);
border-radius:calc(var(--u)*30);padding:calc(var(--u)*10) calc(var(--u)*18)}""".replace("@FONTS@", FONTS)


def banner(data, path, home):
    root = up(path)
    landing = f"{root}{home}/index.html"
    strips = []

    def strip(pic, tag, line, go, href=landing):
        strips.append(f"""<a class="strip" href="{href}" target="_blank" data-pick="strip">{pic}
<div class="text"><span class="tag">{e(tag)}</span><p class="line">{e(line)}</p></div>
<span class="go">{e(go)}</span></a>""")

    strip(f'<img class="pic" src="{root}img/heart.svg" alt="">', f"ver {data['version']} のおしらせ",
          data["new"][0], "くわしく")
    for ln in data["lines"]:
        strip(f'<span class="pic face" style="background:{ln["colour"]}">{e(ln["who"][0])}</span>',
              ln["who"], f"「{ln['text']}」", "会いにいく")
    for tip in data["tips"]:
        strip(f'<img class="pic" src="{root}img/bulb.svg" alt="">', "ヒント", tip, "遊び方")
    for t in data["titles"]:
        strip(f'<img class="pic" src="{root}{t["picture"]}" alt="">', f"新作「{t['name']}」", t["about"],
              "見てみる", f"{landing}#titles")
    body = "\n".join(s if i == 0 else s.replace("data-pick", "hidden data-pick", 1) for i, s in enumerate(strips))
    return page("ルミナポ！のおしらせ", BANNER_STYLE, body, ROTATE)


# ---- windows: 540 x 450 units (the dialogs' お知らせ), 390 x 325 (the settings screen's).
WINDOW_STYLE = """html,body{margin:0;height:100%;overflow:hidden;font-family:@FONTS@;color:var(--ink);background:var(--cream)}
body{--u:min(calc(100vw / @W@),calc(100vh / @H@));display:flex;flex-direction:column;
gap:calc(var(--u)*10);padding:calc(var(--u)*16) calc(var(--u)*20)}
h1{margin:0;font-size:calc(var(--u)*30);line-height:1.2;color:var(--deep);display:flex;align-items:center;
gap:calc(var(--u)*10)}
h1 img{width:calc(var(--u)*40);height:calc(var(--u)*40)}
h2{margin:0 0 calc(var(--u)*4);font-size:calc(var(--u)*22);line-height:1.2;color:var(--deep)}
section{background:#fff;border-radius:calc(var(--u)*18);padding:calc(var(--u)*10) calc(var(--u)*14);
border:calc(var(--u)*3) solid var(--blush)}
ul{margin:0;padding-left:1.2em}
li,p{margin:0;font-size:calc(var(--u)*@TEXT@);line-height:1.4}
.tip{display:flex;gap:calc(var(--u)*12);align-items:center}
.tip img{flex:none;width:calc(var(--u)*44);height:calc(var(--u)*44)}
.tip p{overflow:hidden;display:-webkit-box;-webkit-box-orient:vertical;-webkit-line-clamp:2;line-clamp:2}
a.title{display:flex;gap:calc(var(--u)*14);align-items:center;text-decoration:none;color:inherit;
background:var(--blush);border-radius:calc(var(--u)*18);padding:calc(var(--u)*10) calc(var(--u)*14)}
a.title img{flex:none;width:calc(var(--u)*@PIC@);height:calc(var(--u)*@PIC@);border-radius:calc(var(--u)*16)}
a.title b{display:block;font-size:calc(var(--u)*22);color:var(--deep)}
.more{margin-left:auto;flex:none;font-size:calc(var(--u)*20);font-weight:bold;color:#fff;
background:var(--deep);border-radius:calc(var(--u)*24);padding:calc(var(--u)*8) calc(var(--u)*14)}"""


def window(data, path, home, form):
    root = up(path)
    landing = f"{root}{home}/index.html"
    w, h, text, pic = {"wide": (540, 450, 19, 72), "small": (390, 325, 17, 64), "welcome": (540, 450, 19, 72)}[form]
    style = WINDOW_STYLE
    for key, value in (("@FONTS@", FONTS), ("@W@", w), ("@H@", h), ("@TEXT@", text), ("@PIC@", pic)):
        style = style.replace(key, str(value))
    heading = {"welcome": "おかえりなさい！", "wide": "ルミナポ！通信", "small": "お知らせ"}[form]
    news = data["new"] if form != "small" else data["new"][:2]
    parts = [f'<h1><img src="{root}img/heart.svg" alt="">{e(heading)}</h1>',
             f'<section><h2>ver {e(data["version"])} の新しいこと</h2><ul>' +
             "".join(f"<li>{e(n)}</li>" for n in news) + "</ul></section>"]
    tips = "".join(f'<p{"" if i == 0 else " hidden"} data-pick="tip">{e(t)}</p>' for i, t in enumerate(data["tips"]))
    parts.append(f'<section class="tip"><img src="{root}img/bulb.svg" alt="ヒント"><div>{tips}</div></section>')
    if form != "small":
        for i, t in enumerate(data["titles"]):
            parts.append(f"""<a class="title" href="{landing}#titles" target="_blank"{"" if i == 0 else " hidden"} data-pick="title">
<img src="{root}{t["picture"]}" alt=""><div><b>{e(t["name"])}</b><p>{e(t["about"])}</p></div>
<span class="more">見る</span></a>""")
    return page("ルミナポ！のお知らせ", style, "\n".join(parts), ROTATE)


# ---- the landing, privacy and review pages: ordinary pages for a phone's browser.
DOC_STYLE = """html{-webkit-text-size-adjust:100%}
body{margin:0;font-family:@FONTS@;color:var(--ink);background:var(--cream);line-height:1.7;overflow-wrap:anywhere}
header{background:linear-gradient(160deg,var(--blush),var(--cream));padding:24px 16px;text-align:center}
header img{width:96px;height:96px;border-radius:22px}
h1{margin:8px 0 0;font-size:28px;color:var(--deep)}
.sub{margin:0;font-size:15px}
main{max-width:640px;margin:0 auto;padding:8px 16px 32px}
h2{font-size:20px;color:var(--deep);border-bottom:3px solid var(--blush);margin:28px 0 8px}
p,li{font-size:16px}
.shots{display:flex;gap:8px;justify-content:center;flex-wrap:wrap}
.shots img{width:30%;max-width:180px;height:auto;border-radius:12px;border:3px solid var(--blush)}
.badges{display:flex;gap:12px;justify-content:center;flex-wrap:wrap;margin:16px 0}
.badge{display:inline-block;padding:12px 22px;border-radius:12px;background:var(--ink);color:#fff;
text-decoration:none;font-weight:bold}
.badge.off{opacity:.55}
.cast{padding:0;list-style:none}
.cast li{margin:6px 0;padding:4px 10px;background:#fff;border-left:8px solid;border-radius:8px}
.cast b{margin-right:10px;color:var(--deep)}
.titles{display:grid;gap:12px;padding:0;list-style:none}
.titles li{display:flex;gap:12px;align-items:center;background:#fff;border-radius:16px;padding:10px}
.titles img{width:64px;height:64px;border-radius:14px;flex:none}
footer{text-align:center;font-size:13px;padding:16px}
footer a{color:var(--deep)}""".replace("@FONTS@", FONTS)

def footer(root, home):
    return (f'<footer><a href="{root}{home}/index.html">ルミナポ！</a>　'
            f'<a href="{root}{home}/privacy-policy.html">プライバシーポリシー</a><br>© ルミポゲームス</footer>')


def landing(data, plat, name):
    p = PLATFORMS[plat]
    root = up(f"{p['home']}/index.html")
    other = "android" if plat == "ios" else "ios"
    badges = (f'<a class="badge" href="{e(data["stores"][plat])}" target="_blank">{p["store"]} で入手</a>'
              f'<a class="badge off" href="{e(data["stores"][other])}" target="_blank">'
              f'{PLATFORMS[other]["store"]} 版はこちら</a>')
    shots = "".join(f'<img src="{root}shots/{s}.jpg" alt="{e(a)}" width="180" height="320">'
                    for s, a in (("game", "ゲーム画面：箱の中の彼女と、歩きまわる彼"),
                                 ("album", "アルバム：ふたりの思い出の写真"),
                                 ("confession", "告白チャレンジ")))
    cast = "".join(f'<li style="border-color:{c["colour"]}"><b>{e(c["who"])}</b>{e(c["profile"])}</li>'
                   for c in data["lines"])
    titles = "".join(f'<li><img src="{root}{t["picture"]}" alt=""><span><b>{e(t["name"])}</b><br>{e(t["about"])}'
                     f"</span></li>" for t in data["titles"])
    news = "".join(f"<li>{e(n)}</li>" for n in data["new"])
    body = f"""<header><img src="{root}img/icon.svg" alt="ルミナポ！のアイコン" width="96" height="96">
<h1>ルミナポ！</h1><p class="sub">大人の放置系恋愛育成アプリ（{p["device"]}）</p></header>
<main>
<p>段ボール箱に住む彼女のまわりを、ちびキャラの彼がてくてく歩きまわります。タップすると箱がすいっと近づいて、彼をきゅっと吸いこんでラブに変えます。ラブゲージが満タンになると、ふたりの距離が縮まる場面と、アルバムの新しい一枚。5つのステージの先には、彼だけのエンディングが待っています。</p>
<div class="shots">{shots}</div>
<div class="badges">{badges}</div>
<h2>遊び方</h2>
<ul><li>彼はアプリを閉じている間も少しずつ増えていきます。</li>
<li>スタミナを使って告白に挑戦。成功すればハートとラブ、フラれたら…次の恋へ。</li>
<li>ハートでショップの告白レベルを増やせます。アプリ内の課金はありません。</li></ul>
<h2>5人の彼</h2><ul class="cast">{cast}</ul>
<h2>ver {e(data["version"])} の新しいこと（{e(data["date"])}）</h2><ul>{news}</ul>
<h2 id="titles">ルミポゲームスの他のゲーム</h2><ul class="titles">{titles}</ul>
<p>どれも現在制作中です。公開をお楽しみに。</p>
</main>
{footer(root, p["home"])}"""
    return page(name, DOC_STYLE, body)


def privacy(plat):
    p = PLATFORMS[plat]
    root = up(f"{p['home']}/privacy-policy.html")
    where = ("アプリの中（端末のアプリ専用の保存領域）" if plat == "ios" else "端末の中のアプリ専用の保存領域")
    browser = ("" if plat == "ios" else
               "<p>ブラウザ版では、同じ記録がそのブラウザのこのサイト用の保存領域（ローカルストレージ）に置かれ、"
               "サイトのデータを消すと消えます。</p>")
    body = f"""<header><h1>プライバシーポリシー</h1><p class="sub">ルミナポ！（{p["device"]}）</p></header>
<main>
<p>ルミポゲームス（以下「私たち」）は、ゲーム「ルミナポ！」で、お客さまについての情報をできるだけ扱わないように作っています。このページでは、アプリが何を保存し、どこと通信するかを、そのままお伝えします。</p>
<h2>1. 端末に保存するもの</h2>
<p>ゲームの進み具合（彼のステージ、ラブ、ハート、フラれた回数、音のオン・オフなど）は、ひとつの記録として{where}に保存されます。この記録が端末の外へ送られることはありません。アプリを削除すると記録も消えます。</p>
{browser}
<h2>2. アカウントと個人情報</h2>
<p>アカウント登録やログインはありません。お名前、メールアドレス、電話番号、位置情報、連絡先、写真などを求めたり集めたりすることはありません。アプリ内の課金もありません。</p>
<h2>3. 広告とお知らせのページ</h2>
<p>ゲームの中のバナーとお知らせは、私たちのサーバーにあるページを表示しています。これらは毎回使い捨ての表示領域に読みこまれ、クッキーや閲覧の記録を端末に残しません。通信のしくみ上、ページを取得するときには端末のIPアドレスなどがサーバーに届きますが、私たちはこれをページを届ける以外の目的に使わず、個人を特定したり他の情報と結びつけたりしません。ページが読めないときは、アプリに入っている同じ内容のページを表示します。</p>
<h2>4. トラッキングと分析</h2>
<p>広告識別子の利用、行動の追跡（トラッキング）、アクセス解析や外部の広告ネットワークの組みこみは行っていません。</p>
<h2>5. 外部へのリンクと共有</h2>
<p>公式ページ、このポリシー、レビューのページ、バナーの中のリンク、Twitter や LINE への共有は、アプリの外（ブラウザ、{p["store"]}、各アプリ）で開きます。共有するときに送られるのは、画面に表示された文章だけです。開いた先での情報の扱いは、それぞれのサービスの方針によります。</p>
<h2>6. 変更について</h2>
<p>内容を変えるときは、このページでお知らせします。</p>
<p>制定日：2026年12月1日</p>
</main>
{footer(root, p["home"])}"""
    return page("プライバシーポリシー｜ルミナポ！", DOC_STYLE, body)


def review(data):
    path = "review/ios/lumipo/review.html"
    root = up(path)
    body = f"""<header><img src="{root}img/icon.svg" alt="ルミナポ！のアイコン" width="96" height="96">
<h1>レビューのお願い</h1><p class="sub">ルミナポ！を応援してください</p></header>
<main>
<p>いつも遊んでくださって、ありがとうございます。もし彼との時間を少しでも楽しんでいただけたなら、App Store にひとこと感想を書いていただけるととても励みになります。いただいた声は、次の彼や新しい場面づくりに生かします。</p>
<div class="badges"><a class="badge" href="{e(data["stores"]["iosReview"])}" target="_blank">App Store でレビューを書く</a></div>
<p>不具合やご要望も、レビューに書いてくだされば必ず読みます。</p>
</main>
{footer(root, "apple")}"""
    return page("レビューのお願い｜ルミナポ！", DOC_STYLE, body)


def pages(data):
    out = {}
    for plat, p in PLATFORMS.items():
        for name in AD_PAGES:
            path = f"{p['ads']}/{name}"
            if name in ("ad.html", "ad2.html"):
                out[path] = banner(data, path, p["home"])
            else:
                out[path] = window(data, path, p["home"], {"ad7.html": "wide", "ad8.html": "small", "cm1.html": "welcome"}[name])
        out[f"{p['home']}/index.html"] = landing(data, plat, "ルミナポ！｜大人の放置系恋愛育成アプリ")
        out[f"{p['home']}/privacy-policy.html"] = privacy(plat)
    out["review/ios/lumipo/review.html"] = review(data)
    return out


def main():
    check = "--check" in sys.argv[1:]
    with open(os.path.join(SITE, "news.json"), encoding="utf-8") as f:
        data = json.load(f)
    wanted = {path: text.encode() for path, text in pages(data).items()}
    # The pictures are the game's own art, which the game draws in a window where no page can show.
    pictures = {"img/icon.svg": "assets/icon/icon.svg"}
    for name in ("heart", "bulb") + tuple(os.path.basename(t["picture"])[:-4] for t in data["titles"]):
        pictures[f"img/{name}.svg"] = f"assets/art/web/{name}.svg"
    for path, source in pictures.items():
        with open(os.path.join(ROOT, source), "rb") as f:
            wanted[path] = f.read()
    stale = []
    for path, content in sorted(wanted.items()):
        full = os.path.join(SITE, path)
        try:
            with open(full, "rb") as f:
                same = f.read() == content
        except OSError:
            same = False
        if same:
            continue
        stale.append(path)
        if not check:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(content)
    if check and stale:
        print("site/ is not what tools/site/make_site.py writes from site/news.json: " + ", ".join(stale)
              + " (run tools/site/make_site.py)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
