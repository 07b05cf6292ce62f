#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TOptions;

// Working copies of the pick lists the options window edits, by their names in
// the window's list. Nothing reaches the options list before SaveTo.
class TPickListCopies {
  public:
    struct TEntry {
        QString Name; // "区域"
        int Index;    // entry of the options list
    };
    static const QList<TEntry>& Entries();

    void Load(const TOptions& options);
    int Count() const { return int(m_texts.size()); }
    // The text of list i, one item per line (LF).
    QString Text(int i) const { return m_texts.value(i); }
    // Takes an edited text: blanks and line breaks around it are dropped.
    void SetText(int i, const QString& text);
    // Writes every list into its entry (CR LF between the lines).
    void SaveTo(TOptions& options) const;

  private:
    QStringList m_texts;
};
