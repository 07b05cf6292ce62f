/*
 * Puts an unframed image box edge to edge in this widget and keeps it showing the images of
 * whichever house is current.
 */
#include "ui/screens/photos/HouseImageFra.h"

#include "core/operations/HouseMgr.h"
#include "ui/screens/details/RowFollower.h"
#include "ui/screens/photos/ImageBox.h"

#include <QVBoxLayout>

THouseImageFra::THouseImageFra(THouseMgr& houses, QWidget* parent)
    : QWidget(parent), m_box(new TImageBox(houses, this)) {
    m_box->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);
    // The reload goes through Run so that its errors are shown to the user rather than thrown out
    // of the follower's callback.
    m_follower = std::make_unique<TRowFollower>(houses, [this] { m_box->Run(&TImageBox::Reload); });
}

THouseImageFra::~THouseImageFra() = default;
