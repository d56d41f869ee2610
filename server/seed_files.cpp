/*
 * Builds small BMP, PNG and PDF files byte by byte in strings and writes such strings to disk.
 * Both picture formats take their colours from the same checked pattern but differ in byte order:
 * BMP numbers are little-endian, PNG numbers big-endian. A PNG is assembled from the inside out:
 * raw rows, then a zlib stream with its checksum, then chunks that each carry their own CRC.
 */
#include "seed_files.h"

#include "stored_files.h"

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <fstream>

namespace corvane {

namespace {

// Appends the low byte first, whatever the byte order of the machine: 0x1234 becomes 34 12.
void put16le(std::string& out, std::uint16_t v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void put32le(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
}

void put32be(std::string& out, std::uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// The colour of pixel (X, Y): 8-pixel squares of the two colours.
unsigned int pixel(int x, int y, unsigned int light, unsigned int dark)
{
    return ((x / 8) + (y / 8)) % 2 == 0 ? light : dark;
}

// The CRC-32 that PNG requires, one table lookup per byte. The register starts as all ones and is
// inverted at the end; an empty IEND chunk gives 0xae426082.
std::uint32_t crc32(const std::string& data)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    for (const char ch : data)
        c = table[(c ^ static_cast<unsigned char>(ch)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

std::uint32_t adler32(const std::string& data)
{
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char ch : data) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise count as
        // negative and spoil the sum. The modulus keeps both sums within 16 bits, so they can be
        // packed into one word. For the single letter "a" both end as 98, giving 0x00620062.
        a = (a + static_cast<unsigned char>(ch)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void pngChunk(std::string& out, const std::string& type, const std::string& data)
{
    // The length counts the data alone, while the CRC covers the type as well.
    put32be(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    out += body;
    put32be(out, crc32(body));
}

}  // namespace

std::string bitmapFile(int width, int height, unsigned int light, unsigned int dark)
{
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, 15 + 3 = 18, and
    // clearing the low two bits gives 16.
    const int rowBytes = (width * 3 + 3) & ~3;
    const auto pixels = static_cast<std::uint32_t>(rowBytes * height);
    std::string out = "BM";
    put32le(out, 54 + pixels);
    put32le(out, 0);
    put32le(out, 54);
    put32le(out, 40);
    put32le(out, static_cast<std::uint32_t>(width));
    put32le(out, static_cast<std::uint32_t>(height));
    put16le(out, 1);
    put16le(out, 24);
    put32le(out, 0);
    put32le(out, pixels);
    put32le(out, 2835);
    put32le(out, 2835);
    put32le(out, 0);
    put32le(out, 0);
    // A positive height means rows stored from the bottom up, so y = 0 is the lowest line of the
    // picture.
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const unsigned int rgb = pixel(x, y, light, dark);
            row += static_cast<char>(rgb & 0xff);          // blue
            row += static_cast<char>((rgb >> 8) & 0xff);   // green
            row += static_cast<char>((rgb >> 16) & 0xff);  // red
        }
        row.resize(static_cast<std::size_t>(rowBytes), '\0');
        out += row;
    }
    return out;
}

std::string pngFile(int width, int height, unsigned int light, unsigned int dark)
{
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < width; ++x) {
            const unsigned int rgb = pixel(x, y, light, dark);
            raw += static_cast<char>((rgb >> 16) & 0xff);
            raw += static_cast<char>((rgb >> 8) & 0xff);
            raw += static_cast<char>(rgb & 0xff);
        }
    }
    // A zlib stream of stored deflate blocks.
    std::string zlib = "\x78\x01";
    // A stored block holds at most 65535 bytes, and the last one is flagged with 1. A 96 x 32
    // picture has 32 rows of 289 bytes, 9248 in all, and fits in one block. Testing for at == 0
    // gives even an empty picture its final block.
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
        zlib += static_cast<char>(at + length >= raw.size() ? 1 : 0);
        put16le(zlib, static_cast<std::uint16_t>(length));
        // Each block repeats its length with the bits inverted: 0x2420 is followed by 0xdbdf.
        put16le(zlib, static_cast<std::uint16_t>(~length & 0xffff));
        zlib += raw.substr(at, length);
        if (raw.empty())
            break;
    }
    put32be(zlib, adler32(raw));

    std::string header;
    put32be(header, static_cast<std::uint32_t>(width));
    put32be(header, static_cast<std::uint32_t>(height));
    // The explicit 5 is needed: without it the string would end at the first zero byte.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
    std::string out = "\x89PNG\r\n\x1a\n";
    pngChunk(out, "IHDR", header);
    pngChunk(out, "IDAT", zlib);
    pngChunk(out, "IEND", "");
    return out;
}

std::string pdfFile(const std::string& title)
{
    // The title becomes a PDF literal string unescaped, so it must hold no backslash or unpaired
    // parenthesis.
    const std::string text = "BT /F1 18 Tf 30 70 Td (" + title + ") Tj ET";
    return "%PDF-1.4\n1 0 obj <</Type /Catalog /Pages 2 0 R>> endobj\n"
           "2 0 obj <</Type /Pages /Kids [3 0 R] /Count 1>> endobj\n"
           "3 0 obj <</Type /Page /Parent 2 0 R /MediaBox [0 0 400 144] /Contents 4 0 R "
           "/Resources <</Font <</F1 5 0 R>>>>>> endobj\n"
           "4 0 obj <</Length " + std::to_string(text.size()) + ">> stream\n" + text + "\n"
           "endstream endobj\n5 0 obj <</Type /Font /Subtype /Type1 /BaseFont /Helvetica>> endobj\n"
           "trailer <</Root 1 0 R>>\n%%EOF\n";
}

std::string writeSeedFile(const std::string& dataDir, const std::string& name, const std::string& data)
{
    const std::string dir = dataDir + "/files";
    ::mkdir(dir.c_str(), 0755);
    const std::string stored = unguessableName(name);
    // The temporary stream closes at the end of this statement, so the data is flushed before the
    // path is returned.
    std::ofstream(dir + "/" + stored, std::ios::binary) << data;
    return "/files/" + stored;
}

}  // namespace corvane
