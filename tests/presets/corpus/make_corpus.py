#!/usr/bin/env python3
"""Writes the state input corpus beside this script: the built-in presets as
the plug-in holds them, a host blob, a preset file and malformed inputs.
The regression test feeds every file here to the state entries; the fuzz
script starts from them. Run it again after changing the built-in presets."""

import pathlib
import re
import struct

here = pathlib.Path(__file__).resolve().parent
root = here.parents[2]


def builtin_documents():
    source = (root / "source" / "presets" / "FactoryPresets.cpp").read_text()
    documents = {}
    for name, body in re.findall(r'const char\* const (\w+) =\n((?:\s*R"\(.*?\)"\n?)+);', source):
        documents[name] = "".join(re.findall(r'R"\((.*?)\)"', body))
    return documents


def blob(text, length=None, magic=b"VC2!", zero=True):
    data = text.encode("utf-8") if isinstance(text, str) else text
    size = len(data) if length is None else length
    return magic + struct.pack("<i", size) + data + (b"\0" if zero else b"")


host_document = (
    '<?xml version="1.0" encoding="UTF-8"?> <solvanePhaser gui_size="0.6660000085830688">'
    + "".join('<PARAM id="%s" value="%s"/>' % p for p in [
        ("depth", "50.0"), ("feedback", "24.0"), ("gain", "0.0"), ("lfo_amount", "50.0"),
        ("lfo_shape", "1.0"), ("lfo_speed", "1.0"), ("lfo_sync", "0.0"), ("manual", "0.0"),
        ("max_freq", "10000.0"), ("min_freq", "303.0"), ("mix_amount", "101.0"), ("phase", "2.0"),
        ("poles", "14.0"), ("stereo_width", "51.0")])
    + "</solvanePhaser>")

files = {}

for name, text in builtin_documents().items():
    slug = re.sub(r"(?<!^)([A-Z])", r"-\1", name).lower().replace("-preset-document", "")
    files["preset-%s.xml" % slug] = text.encode()

files["host-state.bin"] = blob(host_document)
files["preset-file.xml"] = (
    '<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n<!-- saved by hand -->\r\n<solvanePhaser>\r\n'
    '  <PARAM id="depth" value="7.0"/>\r\n  <PARAM id="poles" value="33.0"/>\r\n'
    '  <PARAM id="gain" value="-3.0" first="aaaaaaaaaaaaaaaaaaaa" second="bbbbbbbbbbbbbbbbbbbbbbbbbb"\r\n'
    '         third="c"/>\r\n</solvanePhaser>\r\n').encode()

files["blob-eight-bytes.bin"] = blob(host_document)[:8]
files["blob-wrong-magic.bin"] = blob(host_document, magic=b"VC2?")
files["blob-zero-length.bin"] = blob(host_document, length=0)
files["blob-negative-length.bin"] = blob(host_document, length=-1)
files["blob-length-past-end.bin"] = blob(host_document, length=1 << 30, zero=False)
files["blob-not-xml.bin"] = blob("gui_size=2 depth=7")
files["blob-foreign-root.bin"] = blob('<otherPlugin gui_size="1.5"><PARAM id="depth" value="7"/></otherPlugin>')
files["blob-truncated-utf8.bin"] = blob(b'<solvanePhaser gui_size="2"><PARAM id="depth" value="7\xf0', length=1 << 20, zero=False)

files["doc-non-numbers.xml"] = (
    '<solvanePhaser gui_size="nan"><PARAM id="depth" value="nan"/><PARAM id="poles" value="-nan"/>'
    '<PARAM id="min_freq" value="abc"/><PARAM id="gain" value="-inf"/><PARAM id="max_freq" value="1e999"/>'
    '<PARAM id="lfo_sync" value="inf"/><PARAM id="base64:value" value="AAAA"/></solvanePhaser>').encode()
files["doc-partial-and-unknown.xml"] = (
    '<SOLVANEPHASER note="x"><PARAM id="depth" value="1.01e2"/><PARAM id="warp" value="9"/>'
    '<PARAM id="depth" value="3"/><PARAM/><EXTRA><INNER/></EXTRA>text &amp; &#60; &#x1F600;</SOLVANEPHASER>').encode()
files["doc-dtd-entities.xml"] = (
    '<?xml version="1.0"?><!DOCTYPE solvanePhaser [<!ENTITY a "<b>&a;</b>"><!ENTITY v "7">]>'
    '<solvanePhaser><PARAM id="depth" value="&v;"/>&a;</solvanePhaser>').encode()
files["doc-entity-elements.xml"] = '<solvanePhaser>&<a><a><a>;<PARAM id="depth" value="7"/></solvanePhaser>'.encode()
files["doc-too-deep.xml"] = ("<solvanePhaser>" + "<a>" * 100 + "</a>" * 100 + "</solvanePhaser>").encode()

for name, data in files.items():
    (here / name).write_bytes(data)
