/*
 * Reads .xls workbooks whole into memory. ReadStream loads the file, opens it as a compound file
 * through libgsf and keeps the workbook stream in m_stream. ReadGlobals then walks the stream's
 * leading records up to their EOF, gathering the code page, date system, shared strings, number
 * formats, per-style date flags, and the worksheet list with each sheet's offset. ReadSheet later
 * starts a new record walk at a sheet's offset and hands each top-level record to ReadCell, which
 * writes values into the sheet, growing rows as needed. Both walks turn EBiffError into the base
 * class's damaged-file EOrbelError.
 */
#include "core/maintenance/XlsReader.h"

#include "core/app/Error.h"
#include "core/maintenance/BiffRecord.h"

#include <QFile>
#include <QtEndian>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <memory>

namespace {

// The largest row and column an .xls sheet can hold.
constexpr int kMaxRows = 65536;
constexpr int kMaxCols = 256;

// Releases libgsf objects through g_object_unref, so every child, input and infile is dropped on
// each return or throw.
template <typename T> struct TGObjectDeleter {
    void operator()(T* p) const {
        if (p)
            g_object_unref(p);
    }
};
template <typename T> using TGPtr = std::unique_ptr<T, TGObjectDeleter<T>>;

// A missing child, a size of zero, a size over 512 MiB or a failed read all return an empty array,
// which the caller treats as "no such stream".
QByteArray ReadChild(GsfInfile* infile, const char* name) {
    TGPtr<GsfInput> child(gsf_infile_child_by_name(infile, name));
    if (!child)
        return QByteArray();
    const gsf_off_t size = gsf_input_size(child.get());
    if (size <= 0 || size > 512 * 1024 * 1024)
        return QByteArray();
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (!gsf_input_read(child.get(), size_t(size), reinterpret_cast<guint8*>(bytes.data())))
        return QByteArray();
    return bytes;
}

bool HasChild(GsfInfile* infile, const char* name) {
    TGPtr<GsfInput> child(gsf_infile_child_by_name(infile, name));
    return bool(child);
}

// Grows the sheet to reach (row, col), leaving any new cells in between empty. Callers bound row
// and col to the sheet limits first, so the growth stays within those limits.
TWorkbookCell& CellAt(TWorkbookSheet& sheet, int row, int col) {
    if (size_t(row) >= sheet.rows.size())
        sheet.rows.resize(size_t(row) + 1);
    TWorkbookRow& r = sheet.rows[size_t(row)];
    if (size_t(col) >= r.size())
        r.resize(size_t(col) + 1);
    return r[size_t(col)];
}

} // namespace

TXlsReader::TXlsReader(const QString& path) : TWorkbookReader(path) {
    // ReadStream throws EOrbelError itself; only the record walk's EBiffError needs turning into
    // the damaged-file message.
    ReadStream();
    try {
        ReadGlobals();
    } catch (const EBiffError&) {
        Damaged();
    }
}

void TXlsReader::ReadStream() {
    QFile file(Path());
    if (!file.open(QIODevice::ReadOnly))
        throw EOrbelError(QStringLiteral("无法打开文件%1:%2").arg(Path(), file.errorString()));
    const QByteArray bytes = file.readAll();
    file.close();
    gsf_init();
    // A damaged file is reported through the exception below; the library's own
    // warnings about it would only clutter the terminal.
    static const guint quiet = g_log_set_handler(
        "libgsf:msole", GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL),
        [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {}, nullptr);
    Q_UNUSED(quiet);
    TGPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8*>(bytes.constData()),
                                               gsf_off_t(bytes.size()), FALSE));
    GError* error = nullptr;
    TGPtr<GsfInfile> ole(input ? gsf_infile_msole_new(input.get(), &error) : nullptr);
    // The error detail is freed and not used; whether the file opened is judged only by the
    // returned infile.
    if (error)
        g_error_free(error);
    if (!ole)
        Damaged();
    m_stream = ReadChild(ole.get(), "Workbook");
    if (m_stream.isEmpty())
        m_stream = ReadChild(ole.get(), "Book");
    if (m_stream.isEmpty()) {
        // The password check is made only once neither stream was found, to choose between the
        // password message and the damaged one.
        if (HasChild(ole.get(), "EncryptedPackage"))
            throw EOrbelError(QStringLiteral("文件%1设有打开密码,无法读取.请在 Excel "
                                             "中取消密码后另存,再导入.")
                                  .arg(Path()));
        Damaged(QStringLiteral("文件中没有工作簿数据."));
    }
}

void TXlsReader::ReadGlobals() {
    TBiffStream stream(m_stream);
    TBiffRecord record;
    // The stream must open with a BOF record of at least four bytes, whose first field is the
    // version.
    if (!stream.Next(record) || record.id != biff::kBof || record.data.size() < 4)
        Damaged();
    {
        TBiffCursor c(record);
        const quint16 version = c.U16();
        // Version 0x0600 marks BIFF8, which decides how strings are read throughout; 0x0500 is the
        // only other version accepted.
        m_biff8 = version == 0x0600;
        if (version != 0x0600 && version != 0x0500)
            Damaged(QStringLiteral("不支持此版本的工作簿."));
    }
    if (!m_biff8)
        m_codePage = 1252;
    // Strings in the non-Unicode case are decoded with the current code page. The decoder is
    // rebuilt when a CODEPAGE record arrives, so earlier records keep the old one.
    QStringDecoder codePage = CodePageDecoder(m_codePage);
    std::vector<int> xfFormats;
    while (stream.Next(record)) {
        TBiffCursor c(record);
        switch (record.id) {
        case biff::kEof:
            // EOF breaks out of the switch and reaches the break after it, which ends the loop.
            // Every other handled record uses continue.
            break;
        case biff::kFilePass:
            throw EOrbelError(
                QStringLiteral("文件%1设有打开密码,无法读取.请在 Excel 中取消密码后另存,再导入.")
                    .arg(Path()));
        case biff::kCodePage:
            m_codePage = c.U16();
            codePage = CodePageDecoder(m_codePage);
            continue;
        case biff::kDateMode:
            m_date1904 = c.U16() == 1;
            continue;
        case biff::kSst:
            if (m_biff8)
                ReadSst(record);
            continue;
        case biff::kFormat: {
            // Formats are keyed by their id; a later record with the same id replaces the earlier
            // one.
            const int id = c.U16();
            m_formats.insert(id, m_biff8 ? c.Unicode(2) : c.Bytes(1, codePage));
            continue;
        }
        case biff::kXf:
            c.Skip(2);
            // The position of each XF record is the style index that cell records later give, so
            // XF records are kept in stream order.
            xfFormats.push_back(c.U16());
            continue;
        case biff::kBoundSheet: {
            TSheetEntry sheet;
            sheet.offset = int(c.U32());
            sheet.hidden = (c.U8() & 0x03) != 0;
            // Only worksheets are added, so an index into m_sheets equals an index into
            // SheetNames. A sheet counts as hidden when either of the two low bits is set.
            sheet.worksheet = c.U8() == 0x00;
            sheet.name = m_biff8 ? c.Unicode(1) : c.Bytes(1, codePage);
            if (sheet.worksheet) {
                m_sheets.push_back(sheet);
                AddSheet(sheet.name, sheet.hidden);
            }
            continue;
        }
        default:
            continue;
        }
        break; // EOF of the globals
    }
    // Styles are resolved only after the whole globals walk, so FORMAT records that come after an
    // XF still count. A custom format with the id wins over the built-in table.
    m_styleIsDate.reserve(xfFormats.size());
    for (int format : xfFormats)
        m_styleIsDate.push_back(m_formats.contains(format) ? IsDateFormat(m_formats.value(format))
                                                           : IsBuiltInDateFormat(format));
}

void TXlsReader::ReadSst(const TBiffRecord& record) {
    TBiffCursor c(record);
    // The first count is read only to advance the cursor; the second gives the number of unique
    // strings to read.
    c.U32();
    const quint32 unique = c.U32();
    // A count larger than the record can hold is not trusted for reserving.
    m_sst.reserve(qMin<quint32>(unique, quint32(record.data.size() / 3 + 1)));
    // Reading stops early when the record runs out, so a short table holds fewer strings than its
    // count; LABELSST then rejects any index beyond it.
    for (quint32 i = 0; i < unique && c.Remaining() > 0; ++i)
        m_sst.push_back(c.Unicode(2));
}

TWorkbookSheet TXlsReader::ReadSheet(int index) {
    CheckSheetIndex(index);
    const TSheetEntry& entry = m_sheets[size_t(index)];
    TWorkbookSheet sheet;
    sheet.name = entry.name;
    sheet.hidden = entry.hidden;
    try {
        // The walk starts at the sheet's BOF offset saved from BOUNDSHEET, not at the start of the
        // stream.
        TBiffStream stream(m_stream, entry.offset);
        TBiffRecord record;
        if (!stream.Next(record) || record.id != biff::kBof)
            Damaged(QStringLiteral("工作表“%1”的位置不正确.").arg(entry.name));
        // The pending state carries a formula's position from its FORMULA record to the STRING
        // record after it, so it must live across calls to ReadCell.
        bool pendingString = false;
        int pendingRow = 0;
        int pendingCol = 0;
        // Embedded charts are substreams of their own between a BOF and an EOF.
        int depth = 0;
        bool ended = false;
        // With a chart inside the sheet, its BOF raises the depth to 1 and its EOF brings it back
        // to 0. Only an EOF met at depth 0 ends the sheet, and records at deeper depths are
        // ignored.
        while (!ended && stream.Next(record)) {
            if (record.id == biff::kBof) {
                ++depth;
            } else if (record.id == biff::kEof) {
                ended = depth == 0;
                --depth;
            } else if (depth == 0) {
                ReadCell(record, sheet, &pendingString, &pendingRow, &pendingCol);
            }
        }
    } catch (const EBiffError&) {
        Damaged(QStringLiteral("工作表“%1”的数据不完整.").arg(entry.name));
    }
    return sheet;
}

void TXlsReader::ReadCell(const TBiffRecord& record, TWorkbookSheet& sheet, bool* pendingString,
                          int* pendingRow, int* pendingCol) {
    TBiffCursor c(record);
    // Reads the row and column every cell record starts with; a position outside the sheet throws
    // EBiffError, which ReadSheet reports as incomplete data.
    auto position = [&](int* row, int* col) {
        *row = c.U16();
        *col = c.U16();
        if (*row >= kMaxRows || *col >= kMaxCols)
            throw EBiffError("cell outside the sheet");
    };
    int row = 0;
    int col = 0;
    switch (record.id) {
    case biff::kNumber: {
        position(&row, &col);
        const int xf = c.U16();
        CellAt(sheet, row, col) = NumberCell(c.F64(), xf);
        break;
    }
    case biff::kRk: {
        position(&row, &col);
        const int xf = c.U16();
        CellAt(sheet, row, col) = NumberCell(DecodeRk(c.U32()), xf);
        break;
    }
    case biff::kMulRk: {
        position(&row, &col);
        // The last column is read from the record's final two bytes. With columns 2 to 4, the
        // record must hold 6 bytes of row, first column and last column plus 3 entries of 6 bytes
        // (style and RK value), which is 24 bytes.
        const int last = qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(
            record.data.constData() + qMax<qsizetype>(0, record.data.size() - 2)));
        if (last >= kMaxCols || last < col || record.data.size() < 6 + (last - col + 1) * 6)
            throw EBiffError("bad MULRK");
        for (int k = col; k <= last; ++k) {
            const int xf = c.U16();
            CellAt(sheet, row, k) = NumberCell(DecodeRk(c.U32()), xf);
        }
        break;
    }
    case biff::kLabelSst: {
        position(&row, &col);
        c.U16();
        const quint32 index = c.U32();
        // A string index beyond the table read from SST throws instead of reading past the vector.
        if (index >= m_sst.size())
            throw EBiffError("string index outside the table");
        CellAt(sheet, row, col) = TWorkbookCell::Text(m_sst[index]);
        break;
    }
    case biff::kLabel:
    case biff::kRString: {
        position(&row, &col);
        c.U16();
        QStringDecoder codePage = CodePageDecoder(m_codePage);
        CellAt(sheet, row, col) =
            TWorkbookCell::Text(m_biff8 ? c.Unicode(2) : c.Bytes(2, codePage));
        break;
    }
    case biff::kBoolErr: {
        position(&row, &col);
        c.U16();
        // The first byte is the value and the second tells whether it is an error code or a
        // boolean.
        const int value = c.U8();
        const bool isError = c.U8() != 0;
        CellAt(sheet, row, col) = isError ? TWorkbookCell::Error(BiffErrorName(value))
                                          : TWorkbookCell::Boolean(value != 0);
        break;
    }
    case biff::kFormula: {
        position(&row, &col);
        const int xf = c.U16();
        const int start = c.Pos();
        c.Skip(8);
        const uchar* r = reinterpret_cast<const uchar*>(record.data.constData()) + start;
        *pendingString = false;
        // The eight result bytes hold a double unless bytes 6 and 7 are both 0xFF; in that case
        // byte 0 gives the kind and byte 2 its value.
        if (r[6] == 0xFF && r[7] == 0xFF) {
            switch (r[0]) {
            case 0: // the text follows in a STRING record
                *pendingString = true;
                *pendingRow = row;
                *pendingCol = col;
                break;
            case 1:
                CellAt(sheet, row, col) = TWorkbookCell::Boolean(r[2] != 0);
                break;
            case 2:
                CellAt(sheet, row, col) = TWorkbookCell::Error(BiffErrorName(r[2]));
                break;
            default: // an empty text
                CellAt(sheet, row, col) = TWorkbookCell();
                break;
            }
        } else {
            // The cursor was moved past the result, so it goes back to the result's start to read
            // it as a double.
            c.Seek(start);
            CellAt(sheet, row, col) = NumberCell(c.F64(), xf);
        }
        break;
    }
    case biff::kString:
        // The text goes to the cell of the formula that announced it; the flag is then cleared so
        // a second STRING record cannot overwrite it.
        if (*pendingString) {
            QStringDecoder codePage = CodePageDecoder(m_codePage);
            CellAt(sheet, *pendingRow, *pendingCol) =
                TWorkbookCell::Text(m_biff8 ? c.Unicode(2) : c.Bytes(2, codePage));
            *pendingString = false;
        }
        break;
    default:
        break;
    }
}
