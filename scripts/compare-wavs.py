#!/usr/bin/python3
"""Compares two 32-bit float WAV files sample by sample.

usage: compare-wavs.py A.wav B.wav TOLERANCE [--exact]

Prints the largest absolute difference and the number of samples that differ
at all; exits 1 when the files differ in shape or by more than TOLERANCE
(with --exact, when any sample differs in any bit).
"""
import struct
import sys

import numpy as np


def read_float_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit(f"{path}: not a WAV file")
    channels = bits = fmt = None
    samples = None
    pos = 12
    while pos + 8 <= len(data):
        chunk, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if chunk == b"fmt ":
            fmt, channels = struct.unpack("<HH", body[0:4])
            bits = struct.unpack("<H", body[14:16])[0]
            if fmt == 0xFFFE:  # WAVE_FORMAT_EXTENSIBLE: the real format is in the sub-format GUID
                fmt = struct.unpack("<H", body[24:26])[0]
        elif chunk == b"data":
            samples = body
        pos += 8 + size + (size & 1)
    if fmt != 3 or bits != 32 or samples is None:
        sys.exit(f"{path}: not a 32-bit float WAV (format {fmt}, {bits} bits)")
    return np.frombuffer(samples, dtype="<f4").reshape(-1, channels)


def main():
    args = [a for a in sys.argv[1:] if a != "--exact"]
    exact = "--exact" in sys.argv[1:]
    if len(args) != 3:
        sys.exit(__doc__)
    a, b = read_float_wav(args[0]), read_float_wav(args[1])
    if a.shape != b.shape:
        print(f"different shapes: {a.shape} and {b.shape}")
        return 1
    difference = np.abs(a.astype(np.float64) - b.astype(np.float64))
    differing = int(np.count_nonzero(a.view(np.uint32) != b.view(np.uint32)))
    largest = float(difference.max()) if difference.size else 0.0
    print(f"{a.shape[0]} frames x {a.shape[1]} channels: largest difference {largest:.3g}, "
          f"{differing} of {a.size} samples differ in any bit")
    if not np.all(np.isfinite(a)) or not np.all(np.isfinite(b)):
        print("a file holds a sample that is not finite")
        return 1
    if exact and differing:
        return 1
    return 0 if largest <= float(args[2]) else 1


if __name__ == "__main__":
    sys.exit(main())
