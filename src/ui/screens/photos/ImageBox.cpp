/*
 * Builds one owned thumbnail per image row of the current house on a panel that the scroll area
 * sizes to fit, and sends the menu, double-click and tool bar commands through Run. Reload is the
 * only place the thumbnail list is rebuilt: it reopens the image set for the current house and
 * frees every earlier thumbnail, so a TzyPhoto pointer held across a reloading command is left
 * dangling. Commands that change stored pictures check RequireImageRight first. Menu and
 * double-click commands are queued, so they run after the pressed thumbnail's own handler has
 * returned.
 */
#include "ui/screens/photos/ImageBox.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/data/KeyValue.h"
#include "core/operations/HouseMgr.h"
#include "core/operators/Operator.h"
#include "core/operators/Rights.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/screens/photos/ImageDlgFrm.h"
#include "ui/screens/photos/PictureFiles.h"
#include "ui/toolkit/zyPhoto.h"

#include <QMenu>
#include <QMouseEvent>

namespace {

const QString kUndecodable = QStringLiteral("无法显示");

} // namespace

std::function<bool(TImageDlgFrm&)> TImageBox::ExecImageDialog = [](TImageDlgFrm& dialog) {
    return dialog.exec() == QDialog::Accepted;
};

TImageBox::TImageBox(THouseMgr& houses, QWidget* parent)
    : QScrollArea(parent), m_houses(houses), m_panel(new QWidget), m_photoMenu(new QMenu(this)),
      m_spaceMenu(new QMenu(this)) {
    setWidget(m_panel);
    // With a resizable widget the panel fills the viewport, and scroll bars appear only when the
    // minimum size set by FitPanel is larger than the viewport.
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Only presses on the panel itself reach eventFilter, where a right click opens the space
    // menu.
    m_panel->installEventFilter(this);
    BuildMenus();
    Reload();
}

TImageBox::~TImageBox() = default;

void TImageBox::BuildMenus() {
    // Each menu entry runs its command through Run, so an error from the command is shown and not
    // thrown out of the menu's signal.
    auto item = [this](QMenu* menu, const QString& caption, void (TImageBox::*command)()) {
        // Queued: a command may free the thumbnail whose press opened the menu.
        ConnectGuarded(menu->addAction(caption), &QAction::triggered, this, [this, command] {
            QMetaObject::invokeMethod(
                this, [this, command] { Run(command); }, Qt::QueuedConnection);
        });
    };
    item(m_photoMenu, QStringLiteral("打开"), &TImageBox::OpenClick);
    m_photoMenu->addSeparator();
    item(m_photoMenu, QStringLiteral("添加"), &TImageBox::AddClick);
    item(m_photoMenu, QStringLiteral("重命名"), &TImageBox::RenameClick);
    m_photoMenu->addSeparator();
    item(m_photoMenu, QStringLiteral("删除"), &TImageBox::DeleteClick);
    item(m_spaceMenu, QStringLiteral("添加"), &TImageBox::AddClick);
}

void TImageBox::Run(void (TImageBox::*command)()) {
    // Calls the member through the pointer on this box, so any of the four commands can be passed
    // in the same way.
    RunGuarded([this, command] { (this->*command)(); });
}

void TImageBox::Reload() {
    // Frees all thumbnails first, so pointers taken earlier from Photos or SelectedPhoto are
    // invalid after this line.
    m_photos.clear();
    THouseImageSet* images = m_houses.Images();
    images->OpenByHouse(m_houses.CurrentId());
    TDataSet* ds = images->DataSet();
    for (int row = 0; row < ds->RecordCount(); ++row) {
        // AddThumbnail reads the fields of the image set's current row, so each row is made
        // current before it is passed in; the row index also gives the thumbnail's horizontal
        // slot.
        ds->SetCurrentRow(row);
        AddThumbnail(row);
    }
    FitPanel();
}

// One thumbnail for the images set's current row. A picture that cannot be
// decoded leaves its thumbnail with a note instead, and the others still show.
void TImageBox::AddThumbnail(int index) {
    THouseImageSet* images = m_houses.Images();
    auto photo = std::make_unique<TzyPhoto>(m_panel);
    // Thumbnails sit in a single row, for example index 2 starts at 10 + 2 * (kDefaultWidth + 20).
    photo->SetLeft(kFirstLeft + index * (TzyPhoto::kDefaultWidth + kGap));
    photo->SetTop(kTop);
    // The tag holds the image id, which rename, delete, open and the search after an add use to
    // find the stored record.
    photo->SetTag(images->IdFld()->AsInteger());
    photo->SetCaption(images->SubjectFld()->AsString());
    photo->SetExt(images->ExtFld()->AsString());
    try {
        photo->SetPicture(images->Photo());
    } catch (const EOrbelError&) {
        photo->SetPictureNote(kUndecodable);
    }
    ConnectGuarded(photo.get(), &TzyPhoto::MouseDown, this, &TImageBox::PhotoPressed);
    ConnectGuarded(photo.get(), &TzyPhoto::DblClick, this, [this](TzyPhoto* clicked) {
        Select(clicked);
        // The double click selects the thumbnail first because OpenClick acts on SelectedPhoto.
        QMetaObject::invokeMethod(
            this, [this] { Run(&TImageBox::OpenClick); }, Qt::QueuedConnection);
    });
    m_photos.push_back(std::move(photo));
}

void TImageBox::FitPanel() {
    const int count = int(m_photos.size());
    // The width leaves room for count slots, for example 3 thumbnails need 10 + 3 * (kDefaultWidth
    // + 20); with no thumbnails it is just 10.
    const int width = kFirstLeft + count * (TzyPhoto::kDefaultWidth + kGap);
    // The height is the thumbnail plus its caption, with the top margin repeated below.
    const int height = kTop + TzyPhoto::kDefaultHeight + TzyPhoto::kCaptionHeight + kTop;
    m_panel->setMinimumSize(width, height);
}

QList<TzyPhoto*> TImageBox::Photos() const {
    QList<TzyPhoto*> photos;
    for (const auto& p : m_photos)
        photos << p.get();
    return photos;
}

TzyPhoto* TImageBox::SelectedPhoto() const {
    for (const auto& p : m_photos) {
        if (p->Selected())
            return p.get();
    }
    return nullptr;
}

void TImageBox::Select(TzyPhoto* photo) {
    for (const auto& p : m_photos)
        p->SetSelected(p.get() == photo);
}

void TImageBox::PhotoPressed(TzyPhoto* photo, Qt::MouseButton button, const QPoint& pos) {
    // A press on a thumbnail that is already selected keeps the current selection; a right click
    // then opens the photo menu slightly below and right of the pointer.
    if (!photo->Selected())
        Select(photo);
    if (button == Qt::RightButton)
        m_photoMenu->popup(m_panel->mapToGlobal(pos + QPoint(10, 15)));
}

bool TImageBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_panel && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            m_spaceMenu->popup(m_panel->mapToGlobal(mouse->position().toPoint()));
            // Returning true consumes the right click so that the panel does not handle it as
            // well.
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void TImageBox::RequireImageRight() const {
    // The rights are granted in two cases: the house's broker is this operator and the
    // broker-may-edit flag is set, which it is by default; or the house has no broker and this
    // operator added it. Every other case, including an empty login id on a house without a
    // broker, falls through to rtOthersRecords.
    const QString me = CurrentOperator().LoginId;
    const QString broker = m_houses.BrokerFld()->AsString();
    if (!broker.isEmpty() && broker == me && TKeyValue().GetFlag(TKeyValue::kBrokerMayEdit, true))
        return;
    if (broker.isEmpty() && !me.isEmpty() && m_houses.AddorFld()->AsString() == me)
        return;
    CurrentOperator().RequireRight(rtOthersRecords);
}

void TImageBox::CheckTitle(const QString& title) const {
    // The limit is the size of the subject field, and the title is measured in UTF-16 units.
    const int size = m_houses.Images()->SubjectFld()->Size();
    if (title.size() > size)
        throw EOrbelError(QStringLiteral("图片名称不能超过%1个字.").arg(size));
}

bool TImageBox::AskTitle(QString& title) const {
    // Returns false on cancel; a title that is too long throws from CheckTitle instead. The title
    // passed in is used as the default text and receives the answer.
    if (!Messenger().InputQuery(QStringLiteral("提示"), QStringLiteral("请输入图片名称"), title))
        return false;
    CheckTitle(title);
    return true;
}

void TImageBox::AddClick() {
    // With no current house the command stops silently, before any rights check.
    if (!m_houses.HasCurrent())
        return;
    RequireImageRight();
    const QString file = TPictureFiles::OpenFile(this, TPictureFiles::StoredFilter());
    if (file.isEmpty())
        return;
    QString title;
    if (!AskTitle(title))
        return;
    // Read throws when the file cannot be read or decoded, so nothing has been stored at that
    // point.
    const TPictureFile picture = TPictureFiles::Read(file);
    int id = 0;
    try {
        id = m_houses.Images()->AddImage(m_houses.CurrentId(), picture.Ext, title, picture.Bytes);
    } catch (...) {
        // The list is rebuilt before the error is passed on to the caller.
        Reload(); // drops what the failed insert left in the list
        throw;
    }
    Reload();
    // The new image is found by its id after the reload; when no thumbnail carries that id,
    // nothing is selected.
    for (const auto& p : m_photos) {
        if (p->Tag() == id)
            Select(p.get());
    }
}

void TImageBox::RenameClick() {
    TzyPhoto* photo = SelectedPhoto();
    if (!photo)
        return;
    QString title = photo->Caption();
    if (!AskTitle(title))
        return;
    // Only the caption is changed, and only when RenameImage reports success; no reload happens,
    // so the thumbnail pointer stays valid.
    if (m_houses.Images()->RenameImage(photo->Tag(), title))
        photo->SetCaption(title);
}

void TImageBox::DeleteClick() {
    TzyPhoto* photo = SelectedPhoto();
    if (!photo)
        return;
    RequireImageRight();
    m_houses.Images()->DeleteImage(photo->Tag());
    // The reload frees the deleted thumbnail, and photo is not used after this call.
    Reload();
}

QByteArray TImageBox::StoredBytes(int id) const {
    THouseImageSet* images = m_houses.Images();
    // Locate moves the image set's current row to the image; when the id is not found the result
    // is empty bytes.
    if (!images->DataSet()->Locate(QStringLiteral("Id"), id))
        return QByteArray();
    return images->PhotoFld()->AsBytes();
}

void TImageBox::OpenClick() {
    TzyPhoto* photo = SelectedPhoto();
    if (!photo || !m_houses.HasCurrent())
        return;
    TImageDlgFrm dialog(this);
    // The stored bytes go along even when they cannot be shown, so that OK on an
    // unchanged dialog stores them again as they were.
    dialog.SetPicture(TPictureFile{StoredBytes(photo->Tag()), photo->Ext(), photo->Picture()});
    // Cancel ends the loop. An EOrbelError while storing is shown and the dialog opens again with
    // the user's picture. The rights check sits outside the try, so a refusal ends the whole
    // command, and EAbort is passed on unchanged.
    while (ExecImageDialog(dialog)) {
        RequireImageRight();
        try {
            StorePicture(photo, dialog);
            return;
        } catch (const EAbort&) {
            throw;
        } catch (const EOrbelError& e) {
            ShowInfo(e.Message());
        }
    }
}

void TImageBox::StorePicture(TzyPhoto* photo, const TImageDlgFrm& dialog) {
    const TPictureFile& picture = dialog.Picture();
    QByteArray bytes = picture.Bytes;
    // A picture that has an image but no bytes is encoded for its own extension. After ClearClick
    // both the bytes and the image are empty, so the bytes stay empty.
    if (bytes.isEmpty() && !picture.Image.isNull())
        bytes = THouseImageSet::EncodePicture(picture.Image, picture.Ext);
    m_houses.Images()->SetImage(photo->Tag(), picture.Ext, bytes);
    if (bytes.isEmpty()) {
        // With nothing stored, the thumbnail shows no picture and no note, and its extension is
        // left as it was.
        photo->SetPicture(QImage());
        photo->SetPictureNote(QString());
        return;
    }
    photo->SetExt(picture.Ext);
    photo->SetPicture(picture.Image);
    // When the stored bytes could not be decoded and came back unchanged, the image is null, so
    // the existing note stays on the thumbnail.
    if (!picture.Image.isNull())
        photo->SetPictureNote(QString());
}
