#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

// One value of a worksheet cell as the writing program stored it.
struct TWorkbookCell {
    enum class TKind { Empty, Text, Number, Date, Boolean, Error };
    TKind kind = TKind::Empty;
    QString text;      // Text; the error's name ("#DIV/0!") for Error
    double number = 0; // Number
    QDateTime date;    // Date (local time without zone)
    bool flag = false; // Boolean

    TWorkbookCell() = default;
    TWorkbookCell(TKind k, const QString& t, double n = 0, const QDateTime& d = QDateTime(),
                  bool f = false)
        : kind(k), text(t), number(n), date(d), flag(f) {}

    // Text and numbers are made for every cell of a large sheet: built in place,
    // without the temporaries of the general constructor.
    static TWorkbookCell Text(QString t) {
        TWorkbookCell cell;
        cell.kind = TKind::Text;
        cell.text = std::move(t);
        return cell;
    }
    static TWorkbookCell Number(double n) {
        TWorkbookCell cell;
        cell.kind = TKind::Number;
        cell.number = n;
        return cell;
    }
    static TWorkbookCell Date(const QDateTime& d) { return {TKind::Date, QString(), 0, d}; }
    static TWorkbookCell Boolean(bool b) { return {TKind::Boolean, QString(), 0, {}, b}; }
    static TWorkbookCell Error(const QString& name) { return {TKind::Error, name}; }

    bool IsEmpty() const { return kind == TKind::Empty; }
    // Empty and error cells give a null variant; text a string, numbers a double,
    // dates a date-time, booleans a bool.
    QVariant ToVariant() const;
    // The value as a person reads it: numbers without needless decimals, dates as
    // "yyyy-MM-dd" (with the time when it has one), booleans as TRUE / FALSE.
    QString ToText() const;
};

using TWorkbookRow = std::vector<TWorkbookCell>;

// One sheet: its name, whether the workbook hides it, and its rows from the
// first row of the sheet (row 0 is the title row). Rows and cells the file
// leaves out are empty; a row holds cells up to its last stored one.
struct TWorkbookSheet {
    QString name;
    bool hidden = false;
    std::vector<TWorkbookRow> rows;

    // The titles of the first row. A blank title is named "F<column>" (from 1)
    // and a repeated one gets "_<n>" so every column has its own name.
    QStringList ColumnNames() const;
    static QStringList ColumnNames(const TWorkbookRow& titles);
    // The cell of a data row (0 = the row below the titles, -1 the titles), empty
    // beyond the row.
    const TWorkbookCell& Cell(int dataRow, int column) const;
    int DataRowCount() const { return rows.empty() ? 0 : int(rows.size()) - 1; }
};

class TWorkbookRowReader;

// Reads the sheets of a workbook file: .xls (Excel 5.0 to 2003), .xlsx and .csv.
// Every failure raises EOrbelError with a Chinese message naming the file.
class TWorkbookReader {
  public:
    virtual ~TWorkbookReader() = default;

    // Chooses the reader by the file's content (and for text files its suffix)
    // and reads the list of sheets.
    static std::unique_ptr<TWorkbookReader> Open(const QString& path);

    const QString& Path() const { return m_path; }
    // Every sheet in workbook order, hidden ones included.
    QStringList SheetNames() const;
    bool SheetHidden(int index) const;
    // The index of the sheet named `name`; raises when the workbook has none.
    int SheetIndex(const QString& name) const;

    // The rows of one sheet one at a time (index as in SheetNames); the reader
    // must outlive the row reader. By default the sheet is read whole first.
    virtual std::unique_ptr<TWorkbookRowReader> ReadRows(int index);
    // The values of one sheet, whole. By default gathered from ReadRows.
    virtual TWorkbookSheet ReadSheet(int index);
    TWorkbookSheet ReadSheet(const QString& name) { return ReadSheet(SheetIndex(name)); }

    // A number stored with the cell style `style`: a date when the style shows
    // dates and the number is one, otherwise the number.
    TWorkbookCell NumberCell(double value, int style) const;

    // The message for a file that cannot be read, naming it.
    static QString DamagedMessage(const QString& path, const QString& detail = QString());

  protected:
    explicit TWorkbookReader(const QString& path) : m_path(path) {}

    void AddSheet(const QString& name, bool hidden);
    // Raises unless `index` names a sheet.
    void CheckSheetIndex(int index) const;
    [[noreturn]] void Damaged(const QString& detail = QString()) const;

    // Per cell style, whether it shows dates; and the date system.
    std::vector<bool> m_styleIsDate;
    bool m_date1904 = false;

  private:
    QString m_path;
    QStringList m_sheetNames;
    std::vector<bool> m_sheetHidden;
};

// Converts a serial date of a workbook to a date-time; `date1904` selects the
// date system that counts from 1904-01-01.
QDateTime WorkbookSerialToDate(double serial, bool date1904);
// True when a number format shows dates or times ("yyyy-mm-dd", "h:mm", …).
bool IsDateFormat(const QString& format);
// True for the built-in number formats that show dates or times.
bool IsBuiltInDateFormat(int id);
