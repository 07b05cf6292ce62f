/*
 * Draws placeholder room pictures and shows the photo manager, the picture dialog and the house
 * picture page over the first live demonstration house. DemoHouse opens the live houses and stores
 * four generated pictures for the current house, but only when it has none. It then refreshes the
 * details so they are read with the pictures in place. Ownership passes through a bare QObject:
 * the house manager is its child, and that object is later parented to the window, so the manager
 * is freed together with the window.
 */
#include "PhotoScreens.h"

#include "core/operations/HouseMgr.h"
#include "ui/screens/photos/HouseImageFra.h"
#include "ui/screens/photos/ImageBox.h"
#include "ui/screens/photos/ImageDlgFrm.h"
#include "ui/screens/photos/ImgMgrFrm.h"
#include "ui/toolkit/zyPhoto.h"

#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A picture of a room: a coloured gradient, a window and the room's name.
QImage RoomPicture(const QString& name, const QColor& colour, const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, colour.lighter(160));
    gradient.setColorAt(1, colour.darker(130));
    painter.fillRect(image.rect(), gradient);
    // The window is placed from the image size. For 640 by 480 it starts at (160, 96) and is 320
    // by 160.
    const QRect window(size.width() / 4, size.height() / 5, size.width() / 2, size.height() / 3);
    painter.fillRect(window, QColor(200, 230, 255));
    // The line width grows with the picture's width but never drops below 2: a width of 640 gives
    // 8, and 100 gives 2.
    painter.setPen(QPen(Qt::white, qMax(2, size.width() / 80)));
    painter.drawRect(window);
    painter.drawLine(window.center().x(), window.top(), window.center().x(), window.bottom());
    QFont font = painter.font();
    font.setPixelSize(size.height() / 6);
    painter.setFont(font);
    // The name is centred in the lower half: the rectangle starts at half height and spans the
    // full width. Text is height/6 pixels tall, which is 80 for a height of 480.
    painter.drawText(image.rect().adjusted(0, size.height() / 2, 0, 0), Qt::AlignCenter, name);
    return image;
}

// The first demonstration house, with its pictures stored once.
THouseMgr* DemoHouse(QObject* owner) {
    // Parented to the caller's object, so deleting that object deletes the manager.
    auto* houses = new THouseMgr;
    houses->setParent(owner);
    houses->Open(QStringLiteral("select * from house where abs(IsRecycle)=0 order by Id"));
    THouseImageSet* images = houses->Images();
    images->OpenByHouse(houses->CurrentId());
    // Pictures are added only when the house has none, so running the screen again does not store
    // a second set.
    if (images->DataSet()->IsEmpty()) {
        const struct {
            const char* name;
            QColor colour;
            QSize size;
        } rooms[] = {{"客厅", QColor(205, 140, 80), QSize(640, 480)},
                     {"主卧", QColor(90, 140, 200), QSize(480, 640)},
                     {"厨房", QColor(110, 170, 110), QSize(800, 360)},
                     {"户型图", QColor(150, 150, 150), QSize(500, 500)}};
        for (const auto& room : rooms) {
            const QString name = QString::fromUtf8(room.name);
            images->AddImage(
                houses->CurrentId(), QStringLiteral(".jpg"), name,
                THouseImageSet::EncodePicture(RoomPicture(name, room.colour, room.size),
                                              QStringLiteral(".jpg")));
        }
    }
    houses->RefreshDetails();
    return houses;
}

TImgMgrFrm* ImageManager() {
    auto* owner = new QObject;
    THouseMgr* houses = DemoHouse(owner);
    // The window takes the manager by reference. Parenting owner to the window on the next line
    // ties the manager's lifetime to the window's.
    auto* window = new TImgMgrFrm(*houses);
    owner->setParent(window);
    window->resize(640, 240);
    TImageBox* box = window->ImageBox();
    // value(1) is the second photo, or null when there are fewer than two.
    box->Select(box->Photos().value(1));
    return window;
}

} // namespace

TScreen ImageManagerScreen() {
    return TScreen{std::unique_ptr<QWidget>(ImageManager()), {}};
}

TScreen ImageManagerMenuScreen() {
    TImgMgrFrm* window = ImageManager();
    return TScreen{std::unique_ptr<QWidget>(window), [window] {
                       TImageBox* box = window->ImageBox();
                       TzyPhoto* photo = box->Photos().value(1);
                       // The menu opens inside the second photo, at 50 and 65 pixels from its left
                       // and top edges, mapped from panel to screen coordinates.
                       box->PhotoMenu()->popup(box->Panel()->mapToGlobal(
                           QPoint(photo->Left() + 40, photo->Top() + 50) + QPoint(10, 15)));
                       return static_cast<QWidget*>(box->PhotoMenu());
                   }};
}

TScreen ImageDialogScreen() {
    auto* dialog = new TImageDlgFrm;
    const QImage picture =
        RoomPicture(QStringLiteral("客厅"), QColor(205, 140, 80), QSize(360, 240));
    // The dialog receives the encoded JPEG bytes, the suffix and the decoded image together.
    dialog->SetPicture(TPictureFile{THouseImageSet::EncodePicture(picture, QStringLiteral(".jpg")),
                                    QStringLiteral(".jpg"), picture});
    return TScreen{std::unique_ptr<QWidget>(dialog), {}};
}

TScreen HouseImagePageScreen() {
    auto* owner = new QObject;
    THouseMgr* houses = DemoHouse(owner);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new THouseImageFra(*houses, page));
    owner->setParent(page); // freed after the page that follows its rows
    page->resize(700, 170);
    return TScreen{std::unique_ptr<QWidget>(page), {}};
}
