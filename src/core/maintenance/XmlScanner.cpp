/*
 * Implements a small pull XML scanner over input fed in pieces by a callback. Have appends pieces
 * to m_buf and drops what was consumed, Find and Skip search it, and Next returns Start, End, Text
 * or Finished tokens. Markup, Tag and Attributes split the markup and decode attribute values. A
 * stack of open element names (m_open) checks end tags and tells when the root has closed, and a
 * self-closing tag yields its End on the following call. The Plain* shortcuts match exact common
 * shapes in what is already buffered, without tokens. Names, text and values are views that hold
 * only until input is read again.
 */
#include "core/maintenance/XmlScanner.h"

#include <cstring>

namespace {

bool IsSpace(char c) {
    // The four whitespace characters XML allows.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The prefix is dropped, so "x:row" and "row" both match "row".
QByteArrayView LocalName(QByteArrayView qualified) {
    // Names are short: a plain loop beats the general search.
    for (qsizetype i = qualified.size(); i-- > 0;)
        if (qualified[i] == ':')
            return qualified.sliced(i + 1);
    return qualified;
}

// Encodes one code point as UTF-8, 1 to 4 bytes. Example: 0xE9 gives C3 A9.
void AppendUtf8(char32_t u, QByteArray& out) {
    if (u < 0x80) {
        out += char(u);
    } else if (u < 0x800) {
        out += char(0xC0 | (u >> 6));
        out += char(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += char(0xE0 | (u >> 12));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    } else {
        out += char(0xF0 | (u >> 18));
        out += char(0x80 | ((u >> 12) & 0x3F));
        out += char(0x80 | ((u >> 6) & 0x3F));
        out += char(0x80 | (u & 0x3F));
    }
}

// The character an entity reference (without '&' and ';') stands for; false
// when it is none the document may use without a declaration.
bool Entity(QByteArrayView name, QByteArray& out) {
    if (name == "amp")
        out += '&';
    else if (name == "lt")
        out += '<';
    else if (name == "gt")
        out += '>';
    else if (name == "quot")
        out += '"';
    else if (name == "apos")
        out += '\'';
    else if (name.size() > 1 && name[0] == '#') {
        bool ok = false;
        // Only a lowercase 'x' marks hexadecimal, as XML requires: "#x41" and "#65" both give 'A'.
        // An empty number ("#x") fails to parse.
        const uint code = name[1] == 'x' ? name.sliced(2).toByteArray().toUInt(&ok, 16)
                                         : name.sliced(1).toByteArray().toUInt(&ok, 10);
        // NUL, values beyond Unicode and surrogate halves are refused.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        AppendUtf8(char32_t(code), out);
    } else {
        return false;
    }
    return true;
}

} // namespace

void TXmlScanner::Fail(const char* what) const {
    throw EError{QString::fromLatin1(what)};
}

// Makes at least count bytes available past m_pos. An empty piece from the feed ends the input for
// good.
bool TXmlScanner::Have(qsizetype count) {
    while (m_buf.size() - m_pos < count) {
        if (m_inputEnded)
            return false;
        const QByteArray more = m_feed();
        if (more.isEmpty()) {
            m_inputEnded = true;
            return false;
        }
        // Consumed bytes are dropped before appending, so the buffer starts at m_pos. Positions
        // are therefore kept relative to m_pos, and pointers into the buffer go stale here.
        m_buf.remove(0, m_pos);
        m_pos = 0;
        m_buf += more;
    }
    return true;
}

// Offset from m_pos of the first c at or after from, reading more input as needed; -1 when the
// input ends first.
qsizetype TXmlScanner::Find(char c, qsizetype from) {
    for (;;) {
        const qsizetype size = m_buf.size() - m_pos;
        // Most distances in a sheet are a few bytes: a plain loop first.
        const char* data = m_buf.constData() + m_pos;
        for (const qsizetype near = qMin(size, from + 32); from < near; ++from)
            if (data[from] == c)
                return from;
        if (from < size) {
            const void* hit = std::memchr(m_buf.constData() + m_pos + from, c, size_t(size - from));
            if (hit)
                return static_cast<const char*>(hit) - (m_buf.constData() + m_pos);
            from = size;
        }
        // Asks for one byte more than is held, then searches on from where the scan stopped.
        if (!Have(size + 1))
            return -1;
    }
}

// s must not be empty. Each occurrence of its first character is tried once the whole length of s
// is buffered.
qsizetype TXmlScanner::Find(QByteArrayView s, qsizetype from) {
    for (;;) {
        const qsizetype at = Find(s[0], from);
        if (at < 0 || !Have(at + s.size()))
            return -1;
        if (QByteArrayView(m_buf.constData() + m_pos + at, s.size()) == s)
            return at;
        from = at + 1;
    }
}

void TXmlScanner::Skip(QByteArrayView terminator) {
    // The search starts past the '<' that the caller is standing on.
    const qsizetype at = Find(terminator, 1);
    if (at < 0)
        Fail("unterminated markup");
    m_pos += at + terminator.size();
}

TXmlScanner::TToken TXmlScanner::Next() {
    // The End of a self-closing tag comes one call after its Start.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        m_open.pop_back();
        m_rootClosed = m_open.empty();
        return TToken::End;
    }
    for (;;) {
        // Running out of input is normal only after the root has closed.
        if (m_pos >= m_buf.size() && !Have(1)) {
            if (m_rootClosed)
                return TToken::Finished;
            Fail("premature end of document");
        }
        if (m_buf[m_pos] == '<') {
            const TToken token = Markup();
            if (token != TToken::Finished)
                return token;
            // Declarations, comments and instructions yield no token.
            continue; // declarations, comments, instructions
        }
        qsizetype end = Find('<', 0);
        if (end < 0)
            end = m_buf.size() - m_pos;
        const QByteArrayView raw(m_buf.constData() + m_pos, end);
        m_pos += end;
        // Only whitespace may stand outside the root element.
        if (m_open.empty()) {
            for (char c : raw)
                if (!IsSpace(c))
                    Fail("text outside the root element");
            continue;
        }
        // Text without references or carriage returns is handed out as it stands.
        bool plain = true;
        for (const char c : raw)
            if (c == '&' || c == '\r')
                plain = false;
        if (plain) {
            m_textView = raw;
            return TToken::Text;
        }
        m_text.resize(0);
        // Entities are decoded, and CR or CRLF becomes LF, following XML line-end handling.
        for (qsizetype i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (c == '&') {
                const qsizetype semi = raw.indexOf(';', i);
                if (semi < 0 || !Entity(raw.sliced(i + 1, semi - i - 1), m_text))
                    Fail("unknown entity");
                i = semi;
            } else if (c == '\r') {
                m_text += '\n';
                if (i + 1 < raw.size() && raw[i + 1] == '\n')
                    ++i;
            } else {
                m_text += c;
            }
        }
        m_textView = m_text;
        return TToken::Text;
    }
}

// At a '<': a tag, CDATA (as text), or markup passed over (Finished).
TXmlScanner::TToken TXmlScanner::Markup() {
    if (m_buf.size() - m_pos < 2 && !Have(2))
        Fail("premature end of document");
    const char second = m_buf[m_pos + 1];
    // The XML declaration and processing instructions are skipped.
    if (second == '?') {
        Skip("?>");
        return TToken::Finished;
    }
    if (second == '!') {
        if (Have(4) && QByteArrayView(m_buf.constData() + m_pos, 4) == "<!--") {
            Skip("-->");
            return TToken::Finished;
        }
        // CDATA content is handed out as text without decoding, and only inside an element.
        if (Have(9) && QByteArrayView(m_buf.constData() + m_pos, 9) == "<![CDATA[") {
            const qsizetype end = Find("]]>", 9);
            if (end < 0 || m_open.empty())
                Fail("misplaced CDATA");
            m_text = QByteArray(m_buf.constData() + m_pos + 9, end - 9);
            m_textView = m_text;
            m_pos += end + 3;
            return TToken::Text;
        }
        Fail("document type declarations are not read");
    }
    // The end of the tag: the first '>' outside quoted attribute values.
    char quote = 0;
    qsizetype i = 1;
    for (;;) {
        const char* data = m_buf.constData() + m_pos;
        const qsizetype size = m_buf.size() - m_pos;
        for (; i < size; ++i) {
            const char c = data[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return Tag(i);
            }
        }
        // i is kept, so scanning resumes where it stopped. data is recomputed on each pass because
        // Have may move the buffer.
        if (!Have(i + 1))
            Fail("premature end of document");
    }
}

TXmlScanner::TToken TXmlScanner::Tag(qsizetype end) {
    // The tag without its '<' and '>'.
    QByteArrayView tag(m_buf.constData() + m_pos + 1, end - 1);
    m_pos += end + 1;
    if (!tag.isEmpty() && tag[0] == '/') {
        QByteArrayView name = tag.sliced(1);
        if (!name.isEmpty() && (IsSpace(name.front()) || IsSpace(name.back())))
            name = name.trimmed();
        // End tags are compared against the full qualified name of the innermost open element.
        if (m_open.empty() || !Same(QByteArrayView(m_open.back()), name))
            Fail("mismatched end tag");
        m_open.pop_back();
        m_rootClosed = m_open.empty();
        m_name = LocalName(name);
        return TToken::End;
    }
    const bool selfClosing = tag.endsWith('/');
    if (selfClosing)
        tag.chop(1);
    qsizetype n = 0;
    while (n < tag.size() && !IsSpace(tag[n]))
        ++n;
    // An empty name, or a second root element, is refused.
    if (n == 0 || m_rootClosed)
        Fail("misplaced start tag");
    const QByteArrayView name = tag.first(n);
    m_open.emplace_back(name.data(), size_t(name.size()));
    m_name = LocalName(name);
    Attributes(tag.sliced(n));
    m_pendingEnd = selfClosing;
    return TToken::Start;
}

// The values are views into the tag or into m_decoded, valid until the next tag is read.
void TXmlScanner::Attributes(QByteArrayView tag) {
    m_attributes.clear();
    if (!m_decoded.empty())
        m_decoded.clear();
    qsizetype i = 0;
    for (;;) {
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        if (i >= tag.size())
            return;
        const qsizetype nameStart = i;
        while (i < tag.size() && tag[i] != '=' && !IsSpace(tag[i]))
            ++i;
        const QByteArrayView name = tag.sliced(nameStart, i - nameStart);
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        if (name.isEmpty() || i >= tag.size() || tag[i] != '=')
            Fail("malformed attribute");
        ++i;
        while (i < tag.size() && IsSpace(tag[i]))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
            Fail("malformed attribute");
        // The value ends at the same quote character that opened it.
        qsizetype close = i + 1;
        while (close < tag.size() && tag[close] != tag[i])
            ++close;
        if (close >= tag.size())
            Fail("malformed attribute");
        QByteArrayView value = tag.sliced(i + 1, close - i - 1);
        i = close + 1;
        bool reference = false;
        for (const char c : value)
            reference = reference || c == '&';
        if (reference) {
            QByteArray decoded;
            for (qsizetype k = 0; k < value.size(); ++k) {
                const qsizetype semi = value[k] == '&' ? value.indexOf(';', k) : -1;
                if (value[k] != '&') {
                    decoded += value[k];
                } else if (semi < 0 || !Entity(value.sliced(k + 1, semi - k - 1), decoded)) {
                    Fail("unknown entity");
                } else {
                    k = semi;
                }
            }
            m_decoded.push_back(decoded);
            value = m_decoded.back();
        }
        // xmlns and xmlns:* declarations are not handed out as attributes.
        const bool declaration = name.size() >= 5 && name[0] == 'x' && name.first(5) == "xmlns" &&
                                 (name.size() == 5 || name[5] == ':');
        if (!declaration) // namespace declarations are left out
            m_attributes.emplace_back(LocalName(name), value);
    }
}

// Looks only at bytes already buffered and never reads input. It refuses while an end is pending
// or no element is open.
const char* TXmlScanner::Ahead(qsizetype count) {
    if (m_pendingEnd || m_open.empty() || m_buf.size() - m_pos < count)
        return nullptr;
    return m_buf.constData() + m_pos;
}

// Only what is already in the buffer is looked at past the start tag: an
// element cut by the end of the buffer is left to Next.
bool TXmlScanner::PlainElement(QByteArrayView name, QByteArrayView* text) {
    // Example: "<v>42</v>" with name "v" (n=1). The text runs from offset 3 to the '<' at 5, and
    // m_pos advances 5+1+3=9, the element's length. The element opens and closes here, so m_open
    // is unchanged.
    const qsizetype n = name.size();
    const char* d = Ahead(n + 2);
    if (!d || d[0] != '<' || d[n + 1] != '>' || !Same(QByteArrayView(d + 1, n), name))
        return false;
    const qsizetype size = m_buf.size() - m_pos;
    qsizetype end = n + 2;
    // A '&' or CR stops the match, leaving text that needs decoding to Next.
    while (end < size && d[end] != '<' && d[end] != '&' && d[end] != '\r')
        ++end;
    if (end + n + 3 > size || d[end] != '<' || d[end + 1] != '/' || d[end + n + 2] != '>' ||
        !Same(QByteArrayView(d + end + 2, n), name))
        return false;
    *text = QByteArrayView(d + n + 2, end - n - 2);
    m_pos += end + n + 3;
    return true;
}

bool TXmlScanner::PlainStart(QByteArrayView name) {
    const qsizetype n = name.size();
    const char* d = Ahead(n + 2);
    if (!d || d[0] != '<' || d[n + 1] != '>' || !Same(QByteArrayView(d + 1, n), name))
        return false;
    m_pos += n + 2;
    // Recorded as open so that the matching end tag is checked as usual.
    m_open.emplace_back(name.data(), size_t(n));
    return true;
}

bool TXmlScanner::PlainEnd(QByteArrayView name) {
    const qsizetype n = name.size();
    const char* d = Ahead(n + 3);
    // The name must also be the innermost open element, so the stack stays consistent.
    if (!d || d[0] != '<' || d[1] != '/' || d[n + 2] != '>' ||
        !Same(QByteArrayView(d + 2, n), name) || !Same(QByteArrayView(m_open.back()), name))
        return false;
    m_pos += n + 3;
    m_open.pop_back();
    m_rootClosed = m_open.empty();
    return true;
}

// Matched by local name, first match wins. An absent attribute gives an empty view, the same as an
// empty value.
QByteArrayView TXmlScanner::Attribute(QByteArrayView name) const {
    for (const auto& [n, v] : m_attributes)
        if (Same(n, name))
            return v;
    return QByteArrayView();
}
