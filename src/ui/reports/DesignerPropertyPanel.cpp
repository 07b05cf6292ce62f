/*
 * Edits the selected report objects through a single form of fields. Show fills every field from
 * the first object while a flag is set, so the widgets' own change signals during filling make no
 * edits. After that, each user change goes through Edit. Edit hands the changed callback a name
 * for the undo list and a function that sets one property, to be run on each object; the panel
 * never holds the objects itself. Text is checked for expression errors as it is typed, and the
 * panel stays disabled until a non-empty selection is shown.
 */
#include "ui/reports/DesignerPropertyPanel.h"

#include "ui/forms/GuardedCommand.h"
#include "ui/reports/DesignerExprCheck.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TDesignerPropertyPanel::TDesignerPropertyPanel(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    form->setContentsMargins(4, 4, 4, 4);
    // Left and top may go as low as -1000 mm. Sizes, frame width and font size start at 0 or 1.
    m_x = Spin("propLeft", -1000);
    m_y = Spin("propTop", -1000);
    m_w = Spin("propWidth", 0);
    m_h = Spin("propHeight", 0);
    form->addRow(QStringLiteral("左(毫米)"), m_x);
    form->addRow(QStringLiteral("上(毫米)"), m_y);
    form->addRow(QStringLiteral("宽(毫米)"), m_w);
    form->addRow(QStringLiteral("高(毫米)"), m_h);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("propText"));
    m_text->setToolTip(QStringLiteral("文本中的表达式写在方括号里, 如 [d0.\"Code\"]"));
    m_editText = new QPushButton(QStringLiteral("..."), this);
    m_editText->setObjectName(QStringLiteral("propEditText"));
    m_editText->setToolTip(QStringLiteral("表达式编辑器"));
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(m_text, 1);
    textRow->addWidget(m_editText);
    form->addRow(QStringLiteral("内容"), textRow);
    m_check = new QLabel(this);
    m_check->setObjectName(QStringLiteral("propCheck"));
    m_check->setWordWrap(true);
    form->addRow(QString(), m_check);
    m_family = new QFontComboBox(this);
    m_family->setObjectName(QStringLiteral("propFont"));
    form->addRow(QStringLiteral("字体"), m_family);
    m_size = Spin("propFontSize", 1);
    form->addRow(QStringLiteral("字号"), m_size);
    auto* styles = new QHBoxLayout;
    styles->addWidget(m_bold = Check("propBold", QStringLiteral("粗体")));
    styles->addWidget(m_italic = Check("propItalic", QStringLiteral("斜体")));
    styles->addWidget(m_underline = Check("propUnderline", QStringLiteral("下划线")));
    form->addRow(QString(), styles);
    m_color = new QPushButton(QStringLiteral("颜色..."), this);
    m_color->setObjectName(QStringLiteral("propColor"));
    form->addRow(QStringLiteral("颜色"), m_color);
    m_hAlign = new QComboBox(this);
    m_hAlign->setObjectName(QStringLiteral("propHAlign"));
    m_hAlign->addItems({QStringLiteral("左"), QStringLiteral("居中"), QStringLiteral("右")});
    m_vAlign = new QComboBox(this);
    m_vAlign->setObjectName(QStringLiteral("propVAlign"));
    m_vAlign->addItems({QStringLiteral("上"), QStringLiteral("居中"), QStringLiteral("下")});
    form->addRow(QStringLiteral("水平对齐"), m_hAlign);
    form->addRow(QStringLiteral("垂直对齐"), m_vAlign);
    auto* sides = new QHBoxLayout;
    const QString sideNames[4] = {QStringLiteral("左"), QStringLiteral("上"), QStringLiteral("右"),
                                  QStringLiteral("下")};
    for (int i = 0; i < 4; ++i)
        sides->addWidget(m_sides[i] = Check("propFrameSide", sideNames[i]));
    form->addRow(QStringLiteral("边框"), sides);
    m_frameWidth = Spin("propFrameWidth", 0);
    form->addRow(QStringLiteral("线宽(毫米)"), m_frameWidth);
    auto* flags = new QHBoxLayout;
    flags->addWidget(m_wrap = Check("propWordWrap", QStringLiteral("自动换行")));
    flags->addWidget(m_stretch = Check("propStretch", QStringLiteral("自动伸展")));
    form->addRow(QString(), flags);
    m_barcode = new QComboBox(this);
    m_barcode->setObjectName(QStringLiteral("propBarcode"));
    m_barcode->addItems({QStringLiteral("Code 128"), QStringLiteral("QR 码")});
    form->addRow(QStringLiteral("条码类型"), m_barcode);
    m_keepAspect = Check("propKeepAspect", QStringLiteral("保持图片比例"));
    m_picture = new QPushButton(QStringLiteral("载入图片..."), this);
    m_picture->setObjectName(QStringLiteral("propPicture"));
    form->addRow(QStringLiteral("图片"), m_keepAspect);
    form->addRow(QString(), m_picture);
    // Inside the designer's dialog Enter in a field must not press these buttons.
    m_color->setAutoDefault(false);
    m_picture->setAutoDefault(false);
    m_editText->setAutoDefault(false);
    WireGeometry();
    WireText();
    WireFrame();
    // The panel stays disabled until Show receives at least one object.
    setEnabled(false);
}

QDoubleSpinBox* TDesignerPropertyPanel::Spin(const char* name, double min) {
    auto* spin = new QDoubleSpinBox(this);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(min, 1000);
    spin->setDecimals(2);
    // With keyboard tracking off, valueChanged fires when typing is committed rather than on each
    // keystroke. Typing 12.5 therefore yields one edit, not several.
    spin->setKeyboardTracking(false);
    return spin;
}

QCheckBox* TDesignerPropertyPanel::Check(const char* name, const QString& text) {
    auto* check = new QCheckBox(text, this);
    check->setObjectName(QLatin1String(name));
    return check;
}

void TDesignerPropertyPanel::Edit(const QString& what,
                                  const std::function<void(TRepObject&)>& edit) {
    // Edits caused by Show filling the fields are dropped. So is every edit when no changed
    // handler is set.
    if (!m_showing && changed)
        changed(what, edit);
}

void TDesignerPropertyPanel::WireGeometry() {
    // Wires a spin box to an edit that sets one value of the rect. Each object keeps its other
    // rect values, so with several objects selected only that value becomes shared.
    const auto geometry = [this](QDoubleSpinBox* spin, void (*set)(QRectF&, double)) {
        ConnectGuarded(spin, &QDoubleSpinBox::valueChanged, this, [this, set](double v) {
            Edit(QStringLiteral("位置和大小"), [set, v](TRepObject& o) { set(o.rect, v); });
        });
    };
    // moveLeft keeps the width: a rect at 10,20 sized 30 × 5, moved left to 15, stays 30 wide.
    // setWidth below keeps the left edge instead.
    geometry(m_x, [](QRectF& r, double v) { r.moveLeft(v); });
    geometry(m_y, [](QRectF& r, double v) { r.moveTop(v); });
    geometry(m_w, [](QRectF& r, double v) { r.setWidth(v); });
    geometry(m_h, [](QRectF& r, double v) { r.setHeight(v); });
}

void TDesignerPropertyPanel::WireText() {
    // Each keystroke only re-checks the expressions; the text itself is stored once editing
    // finishes.
    ConnectGuarded(m_text, &QLineEdit::textChanged, this, [this] { CheckText(); });
    ConnectGuarded(m_text, &QLineEdit::editingFinished, this, [this] {
        const QString text = m_text->text();
        Edit(QStringLiteral("内容"), [text](TRepObject& o) { o.text = text; });
    });
    ConnectGuarded(m_editText, &QPushButton::clicked, this, [this] {
        QString text = m_text->text();
        // Without an editor handler, or when the editor is cancelled, the field and the objects
        // stay untouched.
        if (!editText || !editText(m_kind, text))
            return;
        // Setting the field also runs the re-check through textChanged.
        m_text->setText(text);
        Edit(QStringLiteral("内容"), [text](TRepObject& o) { o.text = text; });
    });
    ConnectGuarded(m_family, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        const QString family = f.family();
        Edit(QStringLiteral("字体"), [family](TRepObject& o) { o.font.family = family; });
    });
    ConnectGuarded(m_size, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        Edit(QStringLiteral("字号"), [v](TRepObject& o) { o.font.size = v; });
    });
    // Connects a check box to one bool, either on the object or on its font. Each call below
    // passes exactly one of the two member pointers and leaves the other null.
    const auto flag = [this](QCheckBox* check, const QString& what, bool TRepObject::*member,
                             bool TRepFont::*fontMember) {
        ConnectGuarded(check, &QCheckBox::toggled, this, [=, this](bool on) {
            Edit(what, [=](TRepObject& o) {
                if (member)
                    o.*member = on;
                else
                    o.font.*fontMember = on;
            });
        });
    };
    flag(m_bold, QStringLiteral("粗体"), nullptr, &TRepFont::bold);
    flag(m_italic, QStringLiteral("斜体"), nullptr, &TRepFont::italic);
    flag(m_underline, QStringLiteral("下划线"), nullptr, &TRepFont::underline);
    flag(m_wrap, QStringLiteral("自动换行"), &TRepObject::wordWrap, nullptr);
    flag(m_stretch, QStringLiteral("自动伸展"), &TRepObject::stretch, nullptr);
    flag(m_keepAspect, QStringLiteral("保持图片比例"), &TRepObject::keepAspect, nullptr);
    // activated fires only on a user's choice, not on Show's setCurrentIndex. The index is cast
    // straight to the enum, so the item order must follow the enum's order.
    ConnectGuarded(m_hAlign, &QComboBox::activated, this, [this](int i) {
        Edit(QStringLiteral("水平对齐"), [i](TRepObject& o) { o.hAlign = TRepHAlign(i); });
    });
    ConnectGuarded(m_vAlign, &QComboBox::activated, this, [this](int i) {
        Edit(QStringLiteral("垂直对齐"), [i](TRepObject& o) { o.vAlign = TRepVAlign(i); });
    });
    ConnectGuarded(m_barcode, &QComboBox::activated, this, [this](int i) {
        Edit(QStringLiteral("条码类型"), [i](TRepObject& o) { o.barcode = TRepBarcodeType(i); });
    });
    ConnectGuarded(m_color, &QPushButton::clicked, this, [this] {
        // A cancelled colour dialog returns an invalid colour, which makes no edit.
        const QColor c = QColorDialog::getColor(Qt::black, this, QStringLiteral("颜色"));
        if (c.isValid())
            Edit(QStringLiteral("颜色"), [c](TRepObject& o) { o.color = c; });
    });
    ConnectGuarded(m_picture, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, QStringLiteral("载入图片"), QString(),
                                         QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp)"));
        QFile file(path);
        // A cancelled file dialog yields an empty path, and an unreadable file is ignored as well.
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
            return;
        // The file is read once, and its bytes are stored unchanged by every selected object's
        // edit.
        const QByteArray bytes = file.readAll();
        Edit(QStringLiteral("图片"), [bytes](TRepObject& o) {
            // Non-picture objects in the selection are left alone. A picture's text is cleared
            // once it holds loaded bytes.
            if (o.kind == TRepObjectKind::Picture) {
                o.picture = bytes;
                o.text.clear();
            }
        });
    });
}

void TDesignerPropertyPanel::WireFrame() {
    for (int i = 0; i < 4; ++i)
        ConnectGuarded(m_sides[i], &QCheckBox::toggled, this, [this, i](bool on) {
            Edit(QStringLiteral("边框"), [i, on](TRepObject& o) {
                // Sets or clears only this side's bit. With frame 5 (left and right), checking top
                // gives 7, and unchecking right then gives 3.
                o.frame = on ? (o.frame | (1 << i)) : (o.frame & ~(1 << i));
            });
        });
    ConnectGuarded(m_frameWidth, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        Edit(QStringLiteral("线宽"), [v](TRepObject& o) { o.frameWidth = v; });
    });
}

void TDesignerPropertyPanel::CheckText() {
    // An empty reason means the text parses; otherwise the reason is shown under the field.
    const QString reason = DesignerExprCheck(m_kind, m_text->text());
    m_check->setText(reason.isEmpty() ? QString() : QStringLiteral("#错误:%1").arg(reason));
    m_check->setStyleSheet(QStringLiteral("color: #c00000;"));
}

void TDesignerPropertyPanel::Show(const QList<TRepObject>& objects) {
    setEnabled(!objects.isEmpty());
    if (objects.isEmpty())
        return;
    // Every setter below emits its change signal, and this flag makes Edit drop them.
    m_showing = true;
    // The fields show only the first object, but edits still go to all of them.
    const TRepObject& o = objects.first();
    m_x->setValue(o.rect.x());
    m_y->setValue(o.rect.y());
    m_w->setValue(o.rect.width());
    m_h->setValue(o.rect.height());
    m_text->setText(o.text);
    m_family->setCurrentFont(QFont(o.font.family));
    m_size->setValue(o.font.size);
    m_bold->setChecked(o.font.bold);
    m_italic->setChecked(o.font.italic);
    m_underline->setChecked(o.font.underline);
    m_wrap->setChecked(o.wordWrap);
    m_stretch->setChecked(o.stretch);
    m_keepAspect->setChecked(o.keepAspect);
    m_hAlign->setCurrentIndex(int(o.hAlign));
    m_vAlign->setCurrentIndex(int(o.vAlign));
    m_barcode->setCurrentIndex(int(o.barcode));
    for (int i = 0; i < 4; ++i)
        m_sides[i]->setChecked(o.frame & (1 << i));
    m_frameWidth->setValue(o.frameWidth);
    // Loading a picture is offered only when the first object is a picture.
    m_picture->setEnabled(o.kind == TRepObjectKind::Picture);
    // The kind is set after the text. Setting the text already ran the check through textChanged
    // with the previous kind, so the check is repeated below with the right one.
    m_kind = o.kind;
    CheckText();
    m_showing = false;
}
