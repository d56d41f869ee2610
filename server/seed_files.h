// Small real files for the demo data, made in code: pictures, a PDF and a
// text document, written to DATA/files under unguessable names.
#pragma once

#include <string>

namespace corvane {

// A WIDTH x HEIGHT picture, uncompressed BMP, in a checked pattern of two colours (0xRRGGBB).
std::string bitmapFile(int width, int height, unsigned int light = 0x6366f1, unsigned int dark = 0x8b5c99);
// The same kind of picture as a PNG (stored, not deflated: no compression library needed).
std::string pngFile(int width, int height, unsigned int light, unsigned int dark);
// A one-page PDF showing TITLE (plain ASCII).
std::string pdfFile(const std::string& title);

// Writes DATA to DATA_DIR/files under a fresh unguessable name; returns its path ("/files/NAME").
std::string writeSeedFile(const std::string& dataDir, const std::string& name, const std::string& data);

}  // namespace corvane
