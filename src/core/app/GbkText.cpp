/*
 * Converts between GBK bytes and QString without losing bytes that are not valid GBK. Decode turns
 * each high byte that starts no exact character into a QChar from 0xDC80 to 0xDCFF. Encode writes
 * such a QChar back as that single byte and encodes the runs of text between escapes as GBK, so
 * undecodable bytes come back out of Encode unchanged.
 */
#include "core/app/GbkText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// Only the 128 code points 0xDC80 to 0xDCFF count as escapes, one for each byte value with the
// high bit set.
bool IsEscape(QChar c) {
    return c.unicode() >= kEscapeBase + 0x80 && c.unicode() <= kEscapeBase + 0xFF;
}

// The text of `bytes` when they are valid GBK that encodes back to the same bytes.
bool DecodeExactly(const QByteArray& bytes, QString* text) {
    // Stateless decoding makes each call independent; a decoder error, or bytes that do not
    // re-encode to the same bytes, reject the input.
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    const QString decoded = decoder(bytes);
    if (decoder.hasError())
        return false;
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    const QByteArray again = encoder(decoded);
    if (encoder.hasError() || again != bytes)
        return false;
    *text = decoded;
    return true;
}

} // namespace

QByteArray TGbkText::Encode(const QString& text) {
    QByteArray result;
    qsizetype runStart = 0;
    auto flushRun = [&](qsizetype end) {
        if (end > runStart) {
            QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
            result += encoder(QStringView(text).mid(runStart, end - runStart));
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsEscape(text[i]))
            continue;
        flushRun(i);
        // The escape 0xDC00 plus b becomes byte b again: U+DC81 is written as 0x81.
        result += char(text[i].unicode() - kEscapeBase);
        runStart = i + 1;
    }
    flushRun(text.size());
    return result;
}

QString TGbkText::Decode(const QByteArray& bytes) {
    QString text;
    if (DecodeExactly(bytes, &text))
        return text;
    // Character by character: a byte that starts no exact character is escaped.
    text.clear();
    qsizetype i = 0;
    while (i < bytes.size()) {
        const uchar b = uchar(bytes[i]);
        // Bytes below 0x80 are copied through as the same character.
        if (b < 0x80) {
            text += QChar(b);
            ++i;
            continue;
        }
        QString piece;
        // A two-byte character is tried first, then the single byte; piece.size() == 1 requires
        // each match to give exactly one QChar.
        if (i + 1 < bytes.size() && DecodeExactly(bytes.mid(i, 2), &piece) && piece.size() == 1) {
            text += piece;
            i += 2;
        } else if (DecodeExactly(bytes.mid(i, 1), &piece) && piece.size() == 1) {
            text += piece;
            ++i;
        } else {
            // For example, a lone 0x81 at the end of the input becomes U+DC81.
            text += QChar(char16_t(kEscapeBase + b));
            ++i;
        }
    }
    return text;
}
