#!/usr/bin/env python3
"""Writes small photos of labels into the folder given, as seeds for the reader fuzzers: JPEG
(baseline, progressive, greyscale, 4:4:4) and PNG (grey, RGBA, palette, interlaced, 16-bit), with
printed text and EAN-13, EAN-8 and UPC-E barcodes. Needs ImageMagick's convert."""
import os
import subprocess
import sys
import tempfile

folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)

SET_A = ["0001101", "0011001", "0010011", "0111101", "0100011",
         "0110001", "0101111", "0111011", "0110111", "0001011"]
SET_C = ["".join("1" if m == "0" else "0" for m in a) for a in SET_A]
SET_B = [c[::-1] for c in SET_C]
EAN_13_PARITY = ["AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                 "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"]
UPC_E_PARITY = ["BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
                "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"]


def left(digit, parity):
    return (SET_A if parity == "A" else SET_B)[int(digit)]


def ean13(d):
    p = EAN_13_PARITY[int(d[0])]
    return ("101" + "".join(left(c, p[i]) for i, c in enumerate(d[1:7])) + "01010"
            + "".join(SET_C[int(c)] for c in d[7:]) + "101")


def ean8(d):
    return ("101" + "".join(SET_A[int(c)] for c in d[:4]) + "01010"
            + "".join(SET_C[int(c)] for c in d[4:]) + "101")


def upce(d):
    p = UPC_E_PARITY[int(d[7])]
    return "101" + "".join(left(c, p[i]) for i, c in enumerate(d[1:7])) + "010101"


def label_pgm(path, modules, width=400, height=300, module=2):
    """Paper with the bars in the lower half, as a binary PGM."""
    rows = []
    bars = bytearray([235] * width)
    x0 = (width - len(modules) * module) // 2
    for i, m in enumerate(modules):
        for k in range(module):
            bars[x0 + i * module + k] = 20 if m == "1" else 235
    for y in range(height):
        rows.append(bytes(bars) if 170 <= y < 260 else bytes([235] * width))
    with open(path, "wb") as f:
        f.write(b"P5\n%d %d\n255\n" % (width, height))
        f.write(b"".join(rows))


def convert(source, target, *options, encoder=""):
    subprocess.run(["convert", source, "-font", "DejaVu-Sans-Bold", "-fill", "black",
                    "-pointsize", "28", "-annotate", "+20+50", "SUPER MARIO WORLD",
                    "-pointsize", "18", "-annotate", "+20+100", "SNS-MW-USA", *options,
                    encoder + os.path.join(folder, target)], check=True)


with tempfile.TemporaryDirectory() as tmp:
    codes = {"ean13": ean13("4006381333931"), "ean8": ean8("96385074"), "upce": upce("04252614")}
    for name, modules in codes.items():
        pgm = os.path.join(tmp, name + ".pgm")
        label_pgm(pgm, modules)
        convert(pgm, name + ".jpg", "-quality", "85")
        convert(pgm, name + "-progressive.jpg", "-interlace", "JPEG", "-quality", "70")
        convert(pgm, name + "-grey.png", "-type", "Grayscale")
    pgm = os.path.join(tmp, "ean13.pgm")
    convert(pgm, "colour-444.jpg", "-fill", "red", "-draw", "rectangle 300,10 390,60",
            "-sampling-factor", "1x1", "-quality", "90")
    convert(pgm, "grey.jpg", "-colorspace", "Gray", "-quality", "80")
    convert(pgm, "rgba.png", "-alpha", "set", "-channel", "A", "-evaluate", "set", "60%")
    convert(pgm, "palette.png", "-colors", "16", encoder="PNG8:")
    convert(pgm, "interlaced.png", "-interlace", "PNG")
    convert(pgm, "deep.png", "-depth", "16", "-type", "TrueColor", encoder="PNG48:")
