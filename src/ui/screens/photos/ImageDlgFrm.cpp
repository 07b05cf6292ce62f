/*
 * Shows one picture in a tool bar dialog: a label at the picture's natural size inside a scroll
 * area that does not resize it. Every change of picture goes through SetPicture, which stores the
 * whole TPictureFile and sizes the label and the window. Load, save and clear all work on that
 * stored picture. OK and Cancel only close the dialog, and the caller then reads Picture().
 */
#include "ui/screens/photos/ImageDlgFrm.h"

#include "ui/forms/GuardedCommand.h"

#include <QAction>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

TImageDlgFrm::TImageDlgFrm(QWidget* parent)
    : TaFrm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint),
      m_toolBar(new QToolBar(this)), m_area(new QScrollArea(this)), m_label(new QLabel) {
    setObjectName(QStringLiteral("ImageDlgFrm"));
    setWindowTitle(QStringLiteral("图像"));
    SetEscCancels(true);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ConnectGuarded(m_toolBar->addAction(QStringLiteral("载入    ")), &QAction::triggered, this,
                   &TImageDlgFrm::LoadClick);
    ConnectGuarded(m_toolBar->addAction(QStringLiteral("输出")), &QAction::triggered, this,
                   &TImageDlgFrm::SaveClick);
    ConnectGuarded(m_toolBar->addAction(QStringLiteral("清除")), &QAction::triggered, this,
                   &TImageDlgFrm::ClearClick);
    m_toolBar->addSeparator();
    ConnectGuarded(m_toolBar->addAction(QStringLiteral("取消")), &QAction::triggered, this,
                   &QDialog::reject);
    ConnectGuarded(m_toolBar->addAction(QStringLiteral("确定")), &QAction::triggered, this,
                   &QDialog::accept);

    m_area->setBackgroundRole(QPalette::Base);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_area->setWidget(m_label);
    // The label keeps the picture's own size, so a picture larger than the area gets scroll bars
    // instead of being squeezed.
    m_area->setWidgetResizable(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_area, 1);
    resize(420, 320);
}

void TImageDlgFrm::SetPicture(const TPictureFile& picture) {
    m_picture = picture;
    if (picture.Image.isNull()) {
        m_label->setPixmap(QPixmap());
        // With no image the label shrinks to nothing, so the area has no scroll range left.
        m_label->resize(0, 0);
        return;
    }
    m_label->setPixmap(QPixmap::fromImage(picture.Image));
    m_label->resize(picture.Image.size());
    FitWindow(picture.Image.size());
}

void TImageDlgFrm::FitWindow(const QSize& picture) {
    // The window only ever grows. For example, at 420x320 a 600x400 picture makes it 630 wide
    // because 420 < 600, and 500 high because 320 - 50 = 270 < 400. A 300x250 picture leaves it at
    // 420x320.
    QSize size = this->size();
    if (size.width() < picture.width())
        size.setWidth(picture.width() + 30);
    if (size.height() - 50 < picture.height())
        size.setHeight(picture.height() + 100);
    resize(size);
}

void TImageDlgFrm::LoadClick() {
    const QString file = TPictureFiles::OpenFile(this, TPictureFiles::JpegFilter());
    // Read throws on a file it cannot use, which leaves the current picture in place.
    if (!file.isEmpty())
        SetPicture(TPictureFiles::Read(file));
}

void TImageDlgFrm::SaveClick() {
    // With no decoded image there is nothing to write, even when bytes are kept.
    if (m_picture.Image.isNull())
        return;
    const QString file = TPictureFiles::SaveFile(this, TPictureFiles::JpegFilter());
    if (!file.isEmpty())
        TPictureFiles::Write(file, m_picture);
}

void TImageDlgFrm::ClearClick() {
    // The extension stays: storing no picture keeps the stored one as it is.
    SetPicture(TPictureFile{QByteArray(), m_picture.Ext, QImage()});
}
