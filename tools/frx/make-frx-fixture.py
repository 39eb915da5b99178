#!/usr/bin/env python3
"""Writes the test form frmGallery.frm and its companion file frmGallery.frx: a Chinese (GBK) login
dialog whose companion file holds pictures of every kind the IDE stores (BMP of 1, 4, 8, 24 and 32
bits, run-length BMPs, an icon with two images, cursors, a GIF with a transparent colour, a JPEG, a
metafile, an empty picture), a list with its item data, a multi-line text and a long string.
Also writes the seed files of the picture and record fuzz harnesses.

Needs cjpeg (Debian package libjpeg-turbo-progs) for the JPEG.
Usage: tools/frx/make-frx-fixture.py   (from the top of the tree)
"""
import math
import os
import struct
import subprocess
import tempfile

OUT = "tests/ide/fixtures"
SEEDS = "fuzz/seeds"


def rgb(r, g, b):
    return (int(r) & 255, int(g) & 255, int(b) & 255)


# ---- BMP ----------------------------------------------------------------------------------------

def bmp(width, height, bits, pixels, palette=(), rle=False):
    """pixels[y][x] top-down: a palette index for bits <= 8, an (r, g, b) otherwise."""
    rows = []
    for y in range(height - 1, -1, -1):
        row = pixels[y]
        if rle:
            rows.append(row)
            continue
        if bits == 24:
            data = b"".join(bytes((b, g, r)) for r, g, b in row)
        elif bits == 32:
            data = b"".join(bytes((b, g, r, 0)) for r, g, b in row)
        else:
            acc, n, data = 0, 0, bytearray()
            for index in row:
                acc = (acc << bits) | index
                n += bits
                if n == 8:
                    data.append(acc)
                    acc, n = 0, 0
            if n:
                data.append(acc << (8 - n))
            data = bytes(data)
        rows.append(data + b"\0" * ((-len(data)) % 4))
    if rle:
        body = bytearray()
        for row in rows:
            x = 0
            while x < len(row):
                run = 1
                while x + run < len(row) and row[x + run] == row[x] and run < 254:
                    run += 1
                value = row[x] if bits == 8 else row[x] << 4 | row[x]
                body += bytes((run, value))
                x += run
            body += b"\0\0"
        body += b"\0\1"
        data = bytes(body)
        compression = 1 if bits == 8 else 2
    else:
        data = b"".join(rows)
        compression = 0
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(data), 3780, 3780, len(palette), 0)
    offset = 14 + len(info) + len(pal)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info + pal + data


def dib_for_icon(width, height, indexes, palette, mask):
    """An icon image: 4-bit colours and the one-bit mask (1 = transparent), bottom-up."""
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 4, 0, 0, 0, 0, 0, 0)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    colour = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(0, width, 2):
            row.append(indexes[y][x] << 4 | indexes[y][x + 1])
        colour += row + b"\0" * ((-len(row)) % 4)
    masks = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(0, width, 8):
            byte = 0
            for k in range(8):
                byte = byte << 1 | mask[y][x + k]
            row.append(byte)
        masks += row + b"\0" * ((-len(row)) % 4)
    return info + pal + bytes(colour) + bytes(masks)


def icon_file(kind, images, hotspot=(0, 0)):
    """kind 1 = icon, 2 = cursor; images: (width, height, dib bytes)."""
    head = struct.pack("<HHH", 0, kind, len(images))
    entries, blobs = b"", b""
    offset = 6 + 16 * len(images)
    for width, height, dib in images:
        a, b = (1, 4) if kind == 1 else hotspot
        entries += struct.pack("<BBBBHHII", width, height, 16, 0, a, b, len(dib), offset + len(blobs))
        blobs += dib
    return head + entries + blobs


VGA = [rgb(0, 0, 0), rgb(128, 0, 0), rgb(0, 128, 0), rgb(128, 128, 0), rgb(0, 0, 128), rgb(128, 0, 128),
       rgb(0, 128, 128), rgb(192, 192, 192), rgb(128, 128, 128), rgb(255, 0, 0), rgb(0, 255, 0),
       rgb(255, 255, 0), rgb(0, 0, 255), rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)]


def key_icon(size):
    """A yellow key on a transparent ground."""
    idx = [[0] * size for _ in range(size)]
    mask = [[1] * size for _ in range(size)]
    s = size / 32
    for y in range(size):
        for x in range(size):
            dx, dy = x - 10 * s, y - 12 * s
            ring = 3 * s <= math.hypot(dx, dy) <= 7 * s
            shaft = 16 * s <= x <= 29 * s and 11 * s <= y <= 14 * s
            teeth = (22 * s <= x <= 24 * s or 26 * s <= x <= 28 * s) and 14 * s <= y <= 19 * s
            if ring or shaft or teeth:
                idx[y][x] = 11
                mask[y][x] = 0
                if math.hypot(dx, dy) > 6 * s or y >= 14 * s - 1:
                    idx[y][x] = 3
    return idx, mask


def arrow_cursor():
    idx = [[0] * 32 for _ in range(32)]
    mask = [[1] * 32 for _ in range(32)]
    for y in range(20):
        for x in range(y // 2 + 1 + y // 3):
            if x <= y:
                mask[y][x] = 0
                edge = x == 0 or x == y or x == y // 2 + y // 3 or y == 19
                idx[y][x] = 0 if edge else 15
    return idx, mask


# ---- GIF ----------------------------------------------------------------------------------------

def gif(width, height, indexes, palette, transparent):
    """Uncompressed LZW (a clear code every 12 pixels keeps the codes 5 bits wide)."""
    codes = []
    flat = [i for row in indexes for i in row]
    for k in range(0, len(flat), 12):
        codes.append(16)
        codes += flat[k:k + 12]
    codes.append(17)
    acc, n, data = 0, 0, bytearray()
    for code in codes:
        acc |= code << n
        n += 5
        while n >= 8:
            data.append(acc & 255)
            acc >>= 8
            n -= 8
    if n:
        data.append(acc & 255)
    blocks = b"".join(bytes((len(data[k:k + 255]),)) + data[k:k + 255] for k in range(0, len(data), 255)) + b"\0"
    table = b"".join(bytes(c) for c in palette) + b"\0\0\0" * (16 - len(palette))
    return (b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF3, 0, 0) + table
            + b"\x21\xF9\x04\x01\0\0" + bytes((transparent,)) + b"\0"
            + b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0) + b"\x04" + blocks + b"\x3B")


def star():
    size = 32
    idx = [[0] * size for _ in range(size)]
    pts = []
    for k in range(10):
        r = 15 if k % 2 == 0 else 6
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((16 + r * math.cos(a), 16 + r * math.sin(a)))
    for y in range(size):
        for x in range(size):
            inside = False
            for i in range(10):
                (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % 10]
                if (y1 > y + 0.5) != (y2 > y + 0.5) and x + 0.5 < x1 + (y + 0.5 - y1) * (x2 - x1) / (y2 - y1):
                    inside = not inside
            if inside:
                idx[y][x] = 2 if x + y < 30 else 3
    return idx


# ---- JPEG and metafile --------------------------------------------------------------------------

def jpeg_logo(size=96):
    ppm = bytearray(b"P6\n%d %d\n255\n" % (size, size))
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - size / 2, y - size / 2)
            if d < size * 0.42:
                shade = 1 - d / (size * 0.42)
                ppm += bytes((int(40 + 120 * shade), int(90 + 140 * shade), 230))
            else:
                ppm += bytes((int(200 + 55 * y / size), int(220 + 35 * y / size), 255))
            if abs(x - size / 2) < 6 and abs(y - size / 2) < 26 or abs(y - size / 2 + 8) < 6 and abs(x - size / 2) < 20:
                ppm[-3:] = bytes((255, 255, 255))
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "logo.ppm")
        with open(path, "wb") as f:
            f.write(ppm)
        return subprocess.run(["cjpeg", "-quality", "85", "-optimize", path], check=True, capture_output=True).stdout


def metafile():
    """A placeable metafile with one rectangle."""
    records = struct.pack("<IHhhhh", 7, 0x041B, 40, 40, 0, 0) + struct.pack("<IH", 3, 0)
    header = struct.pack("<HHHIHIH", 1, 9, 0x300, (18 + len(records)) // 2, 0, 7, 0)
    place = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, 40, 40, 1440, 0)
    checksum = 0
    for k in range(0, 20, 2):
        checksum ^= struct.unpack("<H", place[k:k + 2])[0]
    return place[:20] + struct.pack("<H", checksum) + header + records


# ---- records ------------------------------------------------------------------------------------

def picture_record(data):
    return struct.pack("<I", len(data) + 8) + b"lt\0\0" + struct.pack("<I", len(data)) + data


def list_record(items):
    out = struct.pack("<HH", len(items), max((len(i) for i in items), default=0))
    for item in items:
        out += struct.pack("<H", len(item)) + item
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    gray = [rgb(i * 17, i * 17, i * 17) for i in range(16)]
    mono = [[1 if (x // 4 + y // 4) % 2 else 0 for x in range(24)] for y in range(24)]
    rle4 = [[12 if (x - 12) ** 2 + (y - 12) ** 2 < 80 else 15 if y < 12 else 7 for x in range(24)] for y in range(24)]
    rle8 = [[(x * 8 + y) % 256 if y > 4 else 0 for x in range(32)] for y in range(32)]
    ramp = [rgb(i, 255 - i, 128) for i in range(256)]
    true24 = [[rgb(x * 8, y * 8, 160) for x in range(32)] for y in range(32)]
    true32 = [[rgb(250 - y * 6, 120, x * 7) for x in range(32)] for y in range(32)]
    k16, m16 = key_icon(16)
    k32, m32 = key_icon(32)
    a32, am32 = arrow_cursor()
    pictures = {
        "icon": icon_file(1, [(16, 16, dib_for_icon(16, 16, k16, VGA, m16)), (32, 32, dib_for_icon(32, 32, k32, VGA, m32))]),
        "cursor": icon_file(2, [(32, 32, dib_for_icon(32, 32, a32, VGA, am32))], hotspot=(0, 0)),
        "jpeg": jpeg_logo(),
        "gif": gif(32, 32, star(), [rgb(255, 0, 255), rgb(0, 0, 0), rgb(255, 215, 0), rgb(230, 140, 0)], 0),
        "bmp1": bmp(24, 24, 1, mono, [rgb(0, 0, 128), rgb(255, 255, 255)]),
        "bmp4rle": bmp(24, 24, 4, rle4, VGA, rle=True),
        "bmp8rle": bmp(32, 32, 8, rle8, ramp, rle=True),
        "bmp24": bmp(32, 32, 24, true24),
        "bmp32": bmp(32, 32, 32, true32),
        "bmp4": bmp(16, 16, 4, [[(x + y) % 16 for x in range(16)] for y in range(16)], gray),
        "wmf": metafile(),
    }
    frx = bytearray()

    def add(record):
        offset = len(frx)
        frx.extend(record)
        return '"frmGallery.frx":%04X' % offset

    gbk = lambda text: text.encode("gbk")
    refs = {
        "formIcon": add(picture_record(pictures["icon"])),
        "logo": add(picture_record(pictures["jpeg"])),
        "okPicture": add(picture_record(pictures["icon"])),
        "cancelPicture": add(picture_record(pictures["bmp4rle"])),
        "cancelDown": add(picture_record(pictures["cursor"])),
        "star": add(picture_record(pictures["gif"])),
        "starDrag": add(picture_record(pictures["cursor"])),
        "mono": add(picture_record(pictures["bmp1"])),
        "ramp": add(picture_record(pictures["bmp8rle"])),
        "true24": add(picture_record(pictures["bmp24"])),
        "true32": add(picture_record(pictures["bmp32"])),
        "gray": add(picture_record(pictures["bmp4"])),
        "meta": add(picture_record(pictures["wmf"])),
        "empty": add(picture_record(b"")),
        "list": add(list_record([gbk("红色"), gbk("绿色"), gbk("蓝色")])),
        "itemData": add(list_record([b"1", b"2", b"3"])),
        "notes": add(bytes((len(gbk("第一行\r\n第二行")),)) + gbk("第一行\r\n第二行")),
        "hint": add(struct.pack("<I", len(gbk("请输入用户名和密码。忘记密码时请与管理员联系。")))
                    + gbk("请输入用户名和密码。忘记密码时请与管理员联系。")),
    }

    def font(indent, name, size, bold=False, charset=134):
        pad = " " * indent
        return (pad + "BeginProperty Font \r\n"
                + pad + '   Name            =   "' + name + '"\r\n'
                + pad + "   Size            =   %s\r\n" % size
                + pad + "   Charset         =   %d\r\n" % charset
                + pad + "   Weight          =   %d\r\n" % (700 if bold else 400)
                + pad + "   Underline       =   0   'False\r\n"
                + pad + "   Italic          =   0   'False\r\n"
                + pad + "   Strikethrough   =   0   'False\r\n"
                + pad + "EndProperty\r\n").encode("latin-1")

    def ctl(cls, name, props, extra=b""):
        out = ("   Begin %s %s \r\n" % (cls, name)).encode()
        for key, value in props:
            line = "      %-16s=   " % key
            out += line.encode() + (value if isinstance(value, bytes) else value.encode()) + b"\r\n"
        return out + extra + b"   End\r\n"

    q = lambda text: b'"' + gbk(text) + b'"'
    simsun = "\u5b8b\u4f53".encode("gbk").decode("latin-1")
    form = b"VERSION 5.00\r\nBegin VB.Form frmGallery \r\n"
    form += b"   BorderStyle     =   3  'Fixed Dialog\r\n"
    form += b"   Caption         =   " + q("图片库 - 用户登录") + b"\r\n"
    form += b"   ClientHeight    =   4560\r\n   ClientLeft      =   45\r\n   ClientTop       =   330\r\n   ClientWidth     =   7200\r\n"
    form += font(3, simsun, "9")
    form += ("   Icon            =   " + refs["formIcon"] + "\r\n").encode()
    form += b"   LinkTopic       =   \"Form1\"\r\n   MaxButton       =   0   'False\r\n   MinButton       =   0   'False\r\n"
    form += b"   ScaleHeight     =   4560\r\n   ScaleWidth      =   7200\r\n   StartUpPosition =   2  'CenterScreen\r\n"
    form += ctl("VB.PictureBox", "picLogo", [("BorderStyle", "0  'None"), ("Height", "1440"), ("Left", "240"),
                ("Picture", refs["logo"]), ("ScaleHeight", "1440"), ("ScaleWidth", "1440"), ("TabIndex", "0"),
                ("Top", "240"), ("Width", "1440")])
    form += ctl("VB.Label", "lblTitle", [("Caption", q("欢迎使用图片库")), ("Height", "480"), ("Left", "1920"),
                ("TabIndex", "1"), ("Top", "360"), ("Width", "4800")],
                font(6, simsun, "18", bold=True))
    form += ctl("VB.Label", "lblHint", [("Caption", q("请输入用户名和密码。")), ("Height", "480"), ("Left", "1920"),
                ("TabIndex", "2"), ("ToolTipText", "$" + refs["hint"]), ("Top", "960"), ("Width", "5040")],
                font(6, simsun, "9"))
    form += ctl("VB.Label", "lblUser", [("Caption", q("用户名：")), ("Height", "255"), ("Left", "1920"),
                ("TabIndex", "3"), ("Top", "1620"), ("Width", "960")], font(6, simsun, "9"))
    form += ctl("VB.TextBox", "txtUser", [("Height", "315"), ("Left", "2940"), ("TabIndex", "4"),
                ("Text", q("张三")), ("Top", "1560"), ("Width", "2295")], font(6, simsun, "9"))
    form += ctl("VB.TextBox", "txtNotes", [("Height", "615"), ("Left", "2940"), ("MultiLine", "-1  'True"),
                ("TabIndex", "5"), ("Text", refs["notes"]), ("Top", "1980"), ("Width", "2295")], font(6, simsun, "9"))
    form += ctl("VB.ListBox", "lstColours", [("Height", "840"), ("ItemData", refs["itemData"]), ("Left", "5400"),
                ("List", refs["list"]), ("TabIndex", "6"), ("Top", "1560"), ("Width", "1560")], font(6, simsun, "9"))
    form += ctl("VB.CommandButton", "cmdOK", [("Caption", q("确定")), ("Default", "-1  'True"), ("Height", "735"),
                ("Left", "4200"), ("Picture", refs["okPicture"]), ("Style", "1  'Graphical"), ("TabIndex", "7"),
                ("Top", "3600"), ("Width", "1275")], font(6, simsun, "9"))
    form += ctl("VB.CommandButton", "cmdCancel", [("Cancel", "-1  'True"), ("Caption", q("取消")),
                ("DownPicture", refs["cancelDown"]), ("Height", "735"), ("Left", "5640"),
                ("Picture", refs["cancelPicture"]), ("Style", "1  'Graphical"), ("TabIndex", "8"), ("Top", "3600"),
                ("Width", "1275")], font(6, simsun, "9"))
    images = [("imgStar", "star", 240), ("imgMono", "mono", 840), ("imgRamp", "ramp", 1440), ("imgTrue", "true24", 2040),
              ("imgAlpha", "true32", 2640), ("imgGray", "gray", 3240), ("imgMeta", "meta", 3840), ("imgEmpty", "empty", 4440)]
    for name, ref, left in images:
        props = [("Height", "480"), ("Left", str(left))]
        if name == "imgStar":
            props.append(("DragIcon", refs["starDrag"]))
        props += [("Picture", refs[ref]), ("Top", "2760"), ("Width", "480")]
        form += ctl("VB.Image", name, props)
    form += b"End\r\n"
    form += b'Attribute VB_Name = "frmGallery"\r\nAttribute VB_GlobalNameSpace = False\r\nAttribute VB_Creatable = False\r\n'
    form += b"Attribute VB_PredeclaredId = True\r\nAttribute VB_Exposed = False\r\nOption Explicit\r\n"
    with open(os.path.join(OUT, "frmGallery.frm"), "wb") as f:
        f.write(form)
    with open(os.path.join(OUT, "frmGallery.frx"), "wb") as f:
        f.write(frx)

    seeds = {"gif": ["gif"], "jpeg": ["jpeg"], "icon": ["icon", "cursor"], "bmp": ["bmp4rle", "bmp8rle"]}
    for harness, names in seeds.items():
        os.makedirs(os.path.join(SEEDS, harness), exist_ok=True)
        for name in names:
            with open(os.path.join(SEEDS, harness, "gallery-" + name), "wb") as f:
                f.write(pictures[name])
    os.makedirs(os.path.join(SEEDS, "frx"), exist_ok=True)
    with open(os.path.join(SEEDS, "frx", "gallery.frx"), "wb") as f:
        f.write(frx)


if __name__ == "__main__":
    main()
