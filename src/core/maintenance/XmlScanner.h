#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <string>
#include <vector>

// A small pull reader of UTF-8 XML for large machine-written parts, reading its
// input piece by piece and allocating nothing per element: start and end tags
// with their local names (any namespace prefix dropped), attributes, and text
// with entities and CDATA resolved. Declarations, comments and processing
// instructions are passed over. Tags must nest properly and the root element
// must close before the input ends; otherwise Next raises TXmlScanner::EError.
class TXmlScanner {
  public:
    struct EError {
        QString detail;
    };
    enum class TToken { Start, End, Text, Finished };
    // Gives the next bytes of the input; an empty array at its end.
    using TFeed = std::function<QByteArray()>;

    explicit TXmlScanner(TFeed feed) : m_feed(std::move(feed)) {}

    // The next token. A self-closing tag gives Start and then End.
    TToken Next();
    // The local name of the current Start or End.
    QByteArrayView Name() const { return m_name; }
    bool NameIs(QByteArrayView name) const { return Same(m_name, name); }
    // Byte-wise equality, inline: the names and values compared are a few bytes.
    static bool Same(QByteArrayView a, QByteArrayView b) {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    // The value of an attribute of the current Start (by local name); empty when
    // it has none.
    QByteArrayView Attribute(QByteArrayView name) const;
    // The text of the current Text token (UTF-8), valid until the next call of Next.
    QByteArrayView Text() const { return m_textView; }

    // Shortcuts for the common shapes of large parts, each equal to the tokens
    // Next would give; when the input has another shape, or is not yet read in
    // far enough, they consume nothing and return false, and Next reads on as
    // usual. They never read more input, so texts handed out stay valid.
    // <name>text</name> without attributes, references or carriage returns:
    // consumed, with `text` the text (valid until the next call).
    bool PlainElement(QByteArrayView name, QByteArrayView* text);
    // <name> without attributes: consumed as its Start.
    bool PlainStart(QByteArrayView name);
    // </name> closing the innermost open element: consumed as its End.
    bool PlainEnd(QByteArrayView name);

  private:
    // The input from the current position when a shortcut may be taken and at
    // least `count` bytes are already read in; nullptr otherwise.
    const char* Ahead(qsizetype count);
    // Makes at least `count` bytes after m_pos available; false at the input's end.
    bool Have(qsizetype count);
    // The position of `c` at or after `from`, reading more as needed; -1 when the
    // input ends first.
    qsizetype Find(char c, qsizetype from);
    qsizetype Find(QByteArrayView s, qsizetype from);
    TToken Markup();
    TToken Tag(qsizetype end);
    void Skip(QByteArrayView terminator);
    void Attributes(QByteArrayView tag);
    [[noreturn]] void Fail(const char* what) const;

    TFeed m_feed;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    bool m_inputEnded = false;
    bool m_pendingEnd = false; // after a self-closing Start
    bool m_rootClosed = false;
    QByteArrayView m_name;
    QByteArray m_text;               // text with references resolved
    QByteArrayView m_textView;       // the current text: in m_buf or m_text
    std::vector<std::string> m_open; // names of the open elements
    std::vector<std::pair<QByteArrayView, QByteArrayView>> m_attributes;
    std::vector<QByteArray> m_decoded; // attribute values that held entities
};
