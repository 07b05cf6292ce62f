/*
 * Implements the editor factory of the running program. Each Create method constructs a new
 * concrete window and returns it as an owning pointer to the interface the core operations work
 * with, so the caller decides how long the window lives. The photo manager alone takes an
 * argument, the house manager, which is handed on to its window's constructor.
 */
#include "ui/screens/editors/UiEditorFactory.h"

#include "ui/screens/editors/AttentionEditorFrm.h"
#include "ui/screens/editors/ClientEditorFrm.h"
#include "ui/screens/editors/ContactFrm.h"
#include "ui/screens/editors/DealEditorFrm.h"
#include "ui/screens/editors/HouseEditorFrm.h"
#include "ui/screens/editors/NotesEditorFrm.h"
#include "ui/screens/editors/VisitEditorFrm.h"
#include "ui/screens/lists/HouseFinderFrm.h"
#include "ui/screens/photos/ImgMgrFrm.h"
#include "ui/screens/pickers/BrokerPickerFrm.h"

// THouseEditorFrm is built without a parent widget, so the returned pointer is its only owner and
// destroying it closes the window.
std::unique_ptr<THouseEditor> TUiEditorFactory::CreateHouseEditor() {
    return std::make_unique<THouseEditorFrm>();
}

std::unique_ptr<TClientEditor> TUiEditorFactory::CreateClientEditor() {
    return std::make_unique<TClientEditorFrm>();
}

std::unique_ptr<TVisitEditor> TUiEditorFactory::CreateVisitEditor() {
    return std::make_unique<TVisitEditorFrm>();
}

std::unique_ptr<TDealEditor> TUiEditorFactory::CreateDealEditor() {
    return std::make_unique<TDealEditorFrm>();
}

std::unique_ptr<TNotesEditor> TUiEditorFactory::CreateNotesEditor() {
    return std::make_unique<TNotesEditorFrm>();
}

std::unique_ptr<TAttentionEditor> TUiEditorFactory::CreateAttentionEditor() {
    return std::make_unique<TAttentionEditorFrm>();
}

std::unique_ptr<TContactCard> TUiEditorFactory::CreateContactCard() {
    return std::make_unique<TContactFrm>();
}

std::unique_ptr<THouseFinder> TUiEditorFactory::CreateHouseFinder() {
    return std::make_unique<THouseFinderFrm>();
}

std::unique_ptr<TBrokerPicker> TUiEditorFactory::CreateBrokerPicker() {
    return std::make_unique<TBrokerPickerFrm>();
}

std::unique_ptr<TPhotoManager> TUiEditorFactory::CreatePhotoManager(THouseMgr& houses) {
    return std::make_unique<TImgMgrFrm>(houses);
}
