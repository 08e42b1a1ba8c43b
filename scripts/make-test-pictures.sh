#!/bin/sh
# Makes the decoder test pictures in tests/data/pictures: every format variant the decoders
# handle, each with a reference (.pam, RGBA) of the pixels it must decode to.
# Needs ImageMagick (convert), Debian's python3-pil and libheif-examples (heif-enc). Run from anywhere; output is deterministic.
set -eu
out="$(cd "$(dirname "$0")/.." && pwd)/tests/data/pictures"
mkdir -p "$out"
cd "$out"
rm -f ./*.png ./*.jpg ./*.gif ./*.bmp ./*.pam ./*.tif ./*.webp ./*.ico ./*.heic ./*.avif

/usr/bin/python3 - <<'EOF'
import struct
from PIL import Image

W, H = 13, 9   # odd sizes catch row padding and stride faults

def write_pam(name, im):
    im = im.convert("RGBA")
    with open(name, "wb") as f:
        f.write(b"P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n" % im.size)
        f.write(im.tobytes())

def picture(fn, mode="RGBA", size=(W, H)):
    im = Image.new(mode, size)
    im.putdata([fn(x, y) for y in range(size[1]) for x in range(size[0])])
    return im

rgb = picture(lambda x, y: (x * 19 % 256, y * 28 % 256, (x * y * 7 + 40) % 256), "RGB")
rgba = picture(lambda x, y: (x * 19, y * 28, 200 - x * 9, [0, 255, 128, 64][(x + y) % 4]))
grey = picture(lambda x, y: (x * 17 + y * 5) % 256, "L")
grey_alpha = picture(lambda x, y: ((x * 17) % 256, [255, 0, 90][(x + 2 * y) % 3]), "LA")
PAL16 = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (0, 255, 255), (255, 0, 255), (255, 255, 255), (0, 0, 0),
         (128, 0, 0), (0, 128, 0), (0, 0, 128), (128, 128, 0), (0, 128, 128), (128, 0, 128), (192, 192, 192), (64, 64, 64)]
pal16_index = lambda x, y: (x + 3 * y) % 16
pal16 = picture(lambda x, y: PAL16[pal16_index(x, y)], "RGB")
pal2_index = lambda x, y: (x * x + y) % 3 == 0
PAL2 = [(20, 30, 40), (250, 240, 230)]
pal2 = picture(lambda x, y: PAL2[pal2_index(x, y)], "RGB")
bw = picture(lambda x, y: 255 if pal2_index(x, y) else 0, "L")
# Smooth content keeps the JPEG error small and even.
photo = picture(lambda x, y: (40 + x * 3, 60 + y * 3, 200 - x - y), "RGB", (64, 48))

for name, im in [("rgb", rgb), ("rgba", rgba), ("grey", grey), ("grey_alpha", grey_alpha), ("pal16", pal16),
                 ("pal2", pal2), ("bw", bw), ("photo", photo), ("photo_grey", photo.convert("L"))]:
    write_pam(name + ".pam", im)

# ---- PNG -------------------------------------------------------------------------------------
rgb.save("png_rgb.png")
rgba.save("png_rgba.png")
grey.save("png_grey.png")
grey_alpha.save("png_grey_alpha.png")
bw.convert("1").save("png_grey1.png")
p16 = Image.new("P", (W, H)); p16.putpalette(sum(PAL16, ())); p16.putdata([pal16_index(x, y) for y in range(H) for x in range(W)])
p16.save("png_palette.png", bits=4)
p16.save("png_palette_trns.png", transparency=5)
write_pam("png_palette_trns.pam", picture(lambda x, y: PAL16[pal16_index(x, y)] + ((0,) if pal16_index(x, y) == 5 else (255,))))
key = rgb.getpixel((4, 2))
rgb.save("png_rgb_trns.png", transparency=key)
write_pam("png_rgb_trns.pam", picture(lambda x, y: rgb.getpixel((x, y)) + ((0,) if rgb.getpixel((x, y)) == key else (255,))))
# Stored turned so that applying the orientation gives `rgb` upright.
STORE = {2: [Image.FLIP_LEFT_RIGHT], 3: [Image.ROTATE_180], 4: [Image.FLIP_TOP_BOTTOM], 5: [Image.TRANSPOSE],
         6: [Image.ROTATE_90], 7: [Image.TRANSVERSE], 8: [Image.ROTATE_270]}
def stored(im, orientation):
    for op in STORE[orientation]:
        im = im.transpose(op)
    return im
def exif(orientation):
    e = Image.Exif(); e[0x0112] = orientation
    return e.tobytes()
for o in range(2, 9):
    stored(rgb, o).save("png_exif%d.png" % o, exif=exif(o))

# ---- JPEG ------------------------------------------------------------------------------------
photo.save("jpeg_420.jpg", quality=95, subsampling=2)
photo.save("jpeg_444.jpg", quality=95, subsampling=0)
photo.save("jpeg_progressive.jpg", quality=95, progressive=True)
photo.convert("L").save("jpeg_grey.jpg", quality=95)
stored(photo, 6).save("jpeg_exif6.jpg", quality=95, subsampling=0, exif=exif(6))
photo.save("photo.png")  # source for the CMYK file below
# Larger, for scaled decoding: smooth shading with a few soft features.
import math
big = picture(lambda x, y: (int(128 + 100 * math.sin(x / 23.0)), int(128 + 90 * math.cos(y / 17.0)),
                            int(128 + 80 * math.sin((x + y) / 31.0))), "RGB", (320, 240))
big.save("jpeg_big.jpg", quality=90)

# ---- GIF -------------------------------------------------------------------------------------
def lzw(indices):
    # Literal codes only, 9 bits wide, with a clear code often enough that the table never
    # widens: valid LZW that any decoder reads.
    clear, end, bits, acc, n, out = 256, 257, 9, 0, 0, bytearray()
    codes = [clear]
    for i, v in enumerate(indices):
        if i and i % 250 == 0:
            codes.append(clear)
        codes.append(v)
    codes.append(end)
    for c in codes:
        acc |= c << n; n += bits
        while n >= 8:
            out.append(acc & 255); acc >>= 8; n -= 8
    if n:
        out.append(acc & 255)
    blocks = bytearray([8])
    for i in range(0, len(out), 255):
        chunk = out[i:i + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes(blocks + b"\0")

def color_table(colors):
    size = 2
    while size < len(colors):
        size *= 2
    table = b"".join(bytes(c) for c in colors) + b"\0\0\0" * (size - len(colors))
    return table, size.bit_length() - 2

def gif(name, width, height, global_colors, frames, loop):
    table, bits = color_table(global_colors)
    data = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80 | 0x70 | bits, 0, 0) + table
    if loop:
        data += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    for f in frames:
        if "delay" in f:
            transparent = f.get("transparent", -1)
            packed = f.get("disposal", 0) << 2 | (1 if transparent >= 0 else 0)
            data += struct.pack("<BBBBHBB", 0x21, 0xF9, 4, packed, f["delay"], max(transparent, 0), 0)
        x, y, w, h = f["rect"]
        rows = [f["pixels"][r * w:(r + 1) * w] for r in range(h)]
        flags = 0
        local = b""
        if f.get("interlaced"):
            flags |= 0x40
            order = list(range(0, h, 8)) + list(range(4, h, 8)) + list(range(2, h, 4)) + list(range(1, h, 2))
            rows = [rows[r] for r in order]
        if "colors" in f:
            local, lbits = color_table(f["colors"])
            flags |= 0x80 | lbits
        data += struct.pack("<BHHHHB", 0x2C, x, y, w, h, flags) + local + lzw(sum(rows, []))
    with open(name, "wb") as fh:
        fh.write(data + b"\x3b")

RED, GREEN, BLUE, WHITE, CYAN, YELLOW = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (0, 255, 255), (255, 255, 0)
anim = [
    dict(rect=(0, 0, 8, 6), pixels=[0] * 48, delay=10, disposal=1),
    dict(rect=(2, 1, 4, 3), pixels=[3] + [1] * 11, delay=20, disposal=2, transparent=3),
    # Reaches past the screen on the right and at the bottom; own colour map; interlaced rows.
    dict(rect=(4, 2, 6, 5), pixels=sum([[1 + r % 2] * 6 for r in range(5)], []), delay=0, disposal=3,
         colors=[BLACK := (0, 0, 0), CYAN, YELLOW], interlaced=True),
    dict(rect=(0, 0, 2, 2), pixels=[3] * 4, delay=5),
]
gif("gif_anim.gif", 8, 6, [RED, GREEN, BLUE, WHITE], anim, loop=True)
gif("gif_anim_noloop.gif", 8, 6, [RED, GREEN, BLUE, WHITE], anim, loop=False)
p16_pixels = [pal16_index(x, y) for y in range(H) for x in range(W)]
gif("gif_interlaced.gif", W, H, PAL16, [dict(rect=(0, 0, W, H), pixels=p16_pixels, interlaced=True)], loop=False)
gif("gif_transparent.gif", W, H, PAL16, [dict(rect=(0, 0, W, H), pixels=p16_pixels, delay=0, transparent=5)], loop=False)
p16.save("gif_pil.gif")

# ---- BMP -------------------------------------------------------------------------------------
def bmp(name, header, palette, rows, top_down=False):
    # rows: bytes of each picture row from the top, unpadded; the file stores them padded.
    data = b"".join(r + b"\0" * (-len(r) % 4) for r in (rows if top_down else rows[::-1]))
    return bmp_raw(name, header, palette, data)

def bmp_raw(name, header, palette, data):
    offset = 14 + len(header) + len(palette)
    with open(name, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + header + palette + data)

def info(bits, compression=0, height=H, colors=0, size=40, extra=b""):
    head = struct.pack("<IiiHHIIiiII", size, W, height, 1, bits, compression, 0, 2835, 2835, colors, 0) + extra
    return head + b"\0" * (size - len(head))

def quad_palette(colors):
    return b"".join(bytes((b, g, r, 0)) for r, g, b in colors)

def pack_bits(indices, bits):
    out, acc, n = bytearray(), 0, 0
    for v in indices:
        acc = acc << bits | v; n += bits
        if n == 8:
            out.append(acc); acc = n = 0
    if n:
        out.append(acc << (8 - n))
    return bytes(out)

idx16 = [[pal16_index(x, y) for x in range(W)] for y in range(H)]
idx2 = [[int(pal2_index(x, y)) for x in range(W)] for y in range(H)]
bgr = lambda im: [b"".join(bytes(im.getpixel((x, y))[2::-1]) for x in range(W)) for y in range(H)]

bmp("bmp_1.bmp", info(1, colors=2), quad_palette(PAL2), [pack_bits(r, 1) for r in idx2])
bmp("bmp_4.bmp", info(4), quad_palette(PAL16), [pack_bits(r, 4) for r in idx16])
bmp("bmp_8.bmp", info(8, colors=16), quad_palette(PAL16), [bytes(r) for r in idx16])
bmp("bmp_24.bmp", info(24), b"", bgr(rgb))
bmp("bmp_24_topdown.bmp", info(24, height=-H), b"", bgr(rgb), top_down=True)
bmp("bmp_32.bmp", info(32), b"", [b"".join(bytes(rgb.getpixel((x, y))[2::-1]) + b"\x77" for x in range(W)) for y in range(H)])
# OS/2 1.x core header: 16-bit sizes, three-byte colour table entries.
core = struct.pack("<IHHHH", 12, W, H, 1, 8)
bmp("bmp_os2.bmp", core, b"".join(bytes(c[::-1]) for c in PAL16) + b"\0" * 3 * 240, [bytes(r) for r in idx16])
bmp("bmp_os2_24.bmp", struct.pack("<IHHHH", 12, W, H, 1, 24), b"", bgr(rgb))

# 16 bits: 5-5-5 by default, 5-6-5 through bit fields. Reference: channels scaled with rounding.
def expand(v, bits):
    return (v * 255 + ((1 << bits) - 1) // 2) // ((1 << bits) - 1)
def word_rows(fn):
    return [b"".join(struct.pack("<H", fn(*rgb.getpixel((x, y)))) for x in range(W)) for y in range(H)]
bmp("bmp_555.bmp", info(16), b"", word_rows(lambda r, g, b: (r >> 3) << 10 | (g >> 3) << 5 | b >> 3))
write_pam("bmp_555.pam", picture(lambda x, y: tuple(expand(c >> 3, 5) for c in rgb.getpixel((x, y))) + (255,)))
bmp("bmp_565.bmp", info(16, compression=3), struct.pack("<III", 0xF800, 0x07E0, 0x001F),
    word_rows(lambda r, g, b: (r >> 3) << 11 | (g >> 2) << 5 | b >> 3))
write_pam("bmp_565.pam", picture(lambda x, y: (expand(rgb.getpixel((x, y))[0] >> 3, 5), expand(rgb.getpixel((x, y))[1] >> 2, 6),
                                               expand(rgb.getpixel((x, y))[2] >> 3, 5), 255)))
# 32 bits with an alpha mask in a V5 header, channels in an unusual order (A B G R from the top).
v5_masks = struct.pack("<IIII", 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000)
bmp("bmp_32_alpha.bmp", info(32, compression=3, size=124, extra=v5_masks), b"",
    [b"".join(bytes(rgba.getpixel((x, y))) for x in range(W)) for y in range(H)])

def rle8(rows):
    out = bytearray()
    for r in rows:
        out += bytes([3, r[0]])                      # a run of three pixels
        out += bytes([0, len(r) - 3]) + bytes(r[3:]) # then the rest literally
        out += b"\0" * (len(out) % 2) + b"\0\0"      # word padding, end of line
    return bytes(out) + b"\0\1"
def rle4(rows):
    out = bytearray()
    for r in rows:
        out += bytes([4, r[0] << 4 | r[1]])
        rest = r[4:]
        packed = pack_bits(rest, 4)
        out += bytes([0, len(rest)]) + packed + b"\0" * (len(packed) % 2) + b"\0\0"
    return bytes(out) + b"\0\1"
rle_rows8 = [[r[0]] * 3 + r[3:] for r in idx16]
rle_rows4 = [[r[0], r[1], r[0], r[1]] + r[4:] for r in idx16]
bmp_raw("bmp_rle8.bmp", info(8, compression=1, colors=16), quad_palette(PAL16), rle8(rle_rows8[::-1]))
rle8_ref = picture(lambda x, y: PAL16[rle_rows8[y][x]] + (255,))
write_pam("bmp_rle8.pam", rle8_ref)
bmp_raw("bmp_rle4.bmp", info(4, compression=2, colors=16), quad_palette(PAL16), rle4(rle_rows4[::-1]))
rle4_ref = picture(lambda x, y: PAL16[rle_rows4[y][x]] + (255,))
write_pam("bmp_rle4.pam", rle4_ref)

EOF

# ImageMagick-made variants: 16-bit PNG, Adam7 interlacing, CMYK JPEG, its own GIF and BMP,
# and formats left to the generic loader.
convert rgb.pam -depth 16 PNG48:png_rgb16.png
convert rgba.pam -depth 16 PNG64:png_rgba16.png
convert rgb.pam -interlace PNG png_interlaced.png
convert rgba.pam -interlace PNG PNG32:png_rgba_interlaced.png
convert photo.png -quality 95 -colorspace CMYK jpeg_cmyk.jpg
convert pal16.pam -interlace GIF gif_im.gif
convert rgb.pam BMP3:bmp_im24.bmp
convert rgb.pam -compress none generic.tif
convert rgb.pam -define webp:lossless=true generic.webp
convert rgb.pam generic.ico

# HEIF through libheif's encoder: the photo as HEIC and AVIF, a HEIC whose only orientation is the
# EXIF tag heif-enc copies from the JPEG, and a lossless AVIF with alpha.
heif-enc -q 90 -p chroma=444 photo.png -o heif_photo.heic >/dev/null
heif-enc -A -q 90 photo.png -o heif_photo.avif >/dev/null
heif-enc -q 90 -p chroma=444 jpeg_exif6.jpg -o heif_exif6.heic >/dev/null
heif-enc -A -L png_rgba.png -o heif_rgba.avif >/dev/null
rm photo.png

# Independent check: ImageMagick reads the hand-made files as their references say (not
# bmp_32.bmp: ImageMagick takes its unused fourth byte for alpha).
check() {
    ref="$2.pam"
    convert "$1" -depth 8 rgba:- | cmp -s - "$ref" -i "$(grep -abo ENDHDR "$ref" | cut -d: -f1 | awk '{ print "0:" $1 + 7 }')" ||
        { echo "$1 does not match $ref" >&2; exit 1; }
}
check bmp_1.bmp pal2; check bmp_4.bmp pal16; check bmp_8.bmp pal16; check bmp_24.bmp rgb
check bmp_24_topdown.bmp rgb; check bmp_os2.bmp pal16; check bmp_os2_24.bmp rgb
check bmp_rle8.bmp bmp_rle8; check bmp_rle4.bmp bmp_rle4; check bmp_32_alpha.bmp rgba
check gif_interlaced.gif pal16
ls -l "$out" | awk '{ total += $5 } END { print NR - 1, "files,", total, "bytes" }'
