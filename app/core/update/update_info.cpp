/*
 * Turns the manifest's JSON into an UpdateInfo and rebuilds from one the text its signature
 * covers. Reading is strict about form: the helpers give nothing for a number, digest or signature
 * of the wrong shape, and readManifest then drops the whole manifest, except that a bad manifest
 * signature is left empty. No signature is verified here, so the result is unproven until the
 * verifier has seen it.
 */
#include "update_info.h"

#include "support/json.h"

#include <cmath>
#include <limits>

namespace corvane {

namespace {

constexpr qsizetype kSha256Bytes = 32;
constexpr qsizetype kSignatureBytes = 64;

// A JSON number cut towards zero; nothing for any other kind or a value outside 64 bits.
std::optional<qint64> wholeNumber(const Json& value)
{
    // Unsigned values reach past qint64: 2^63 is refused here instead of wrapping to a negative
    // size.
    if (value.is_number_integer())
        return value.is_number_unsigned() && value.get<quint64>() > quint64(std::numeric_limits<qint64>::max())
                   ? std::nullopt
                   : std::optional<qint64>(value.get<qint64>());
    if (!value.is_number_float())
        return std::nullopt;
    const double cut = std::trunc(value.get<double>());
    // 9.2e18 lies just under 2^63 (about 9.223e18), so the cast below stays in range. 3.9 has
    // become 3 and -3.9 has become -3; NaN and infinity stop at isfinite.
    if (!std::isfinite(cut) || std::fabs(cut) >= 9.2e18)
        return std::nullopt;
    return qint64(cut);
}

std::optional<QByteArray> hexDigest(const QString& text)
{
    if (text.size() != kSha256Bytes * 2)
        return std::nullopt;
    for (QChar c : text)
        if (!c.isDigit() && !(c.toLower() >= u'a' && c.toLower() <= u'f'))
            return std::nullopt;
    return QByteArray::fromHex(text.toLatin1());
}

std::optional<QByteArray> base64Signature(const QString& text)
{
    // Without the abort flag Qt skips characters outside the alphabet, so damaged text could still
    // decode. Trimming lets a trailing line break through.
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != kSignatureBytes)
        return std::nullopt;
    return decoded.decoded;
}

}  // namespace

std::optional<UpdateInfo> readManifest(const QByteArray& body)
{
    try {
        const Json json = parseJson(body);
        if (!json.is_object())
            return std::nullopt;
        const JsonObject manifest(json, "manifest");
        UpdateInfo info;
        info.version = manifest.stringOr("version", {});
        info.url = manifest.stringOr("url", {});
        info.notes = manifest.stringOr("notes", {});
        const Json* mandatory = manifest.find("mandatory");
        info.mandatory = mandatory && mandatory->is_boolean() && mandatory->get<bool>();
        if (const Json* size = manifest.find("sizeBytes")) {
            const auto whole = wholeNumber(*size);
            if (!whole)
                return std::nullopt;
            info.sizeBytes = *whole;
        }
        const auto sha256 = hexDigest(manifest.stringOr("sha256", {}));
        const auto signature = base64Signature(manifest.stringOr("signature", {}));
        if (info.version.isEmpty() || info.url.isEmpty() || !sha256 || !signature)
            return std::nullopt;
        info.sha256 = *sha256;
        info.signature = *signature;
        info.manifestSignature = base64Signature(manifest.stringOr("manifestSignature", {})).value_or(QByteArray());
        return info;
    } catch (const std::exception&) {
        // Whatever std::exception parsing or reading a key throws ends as nothing, so callers have
        // one failure case to handle.
        return std::nullopt;
    }
}

QByteArray manifestSignedText(const UpdateInfo& info)
{
    QByteArray text = "corvane-manifest-v1\n";
    const auto add = [&text](const char* name, const QByteArray& value) {
        // The byte count fixes where a value ends: version 1.2.3 gives "version=5:1.2.3", and
        // notes containing a line break and "url=" cannot pass for another field. Changing the
        // order or format invalidates existing signatures.
        text += name;
        text += '=' + QByteArray::number(value.size()) + ':' + value + '\n';
    };
    add("version", info.version.toUtf8());
    add("url", info.url.toUtf8());
    add("sha256", info.sha256.toHex());
    add("sizeBytes", QByteArray::number(info.sizeBytes));
    add("mandatory", info.mandatory ? "true" : "false");
    add("notes", info.notes.toUtf8());
    return text;
}

}  // namespace corvane
