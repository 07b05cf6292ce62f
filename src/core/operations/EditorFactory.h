#pragma once

#include "core/operations/AttentionEditor.h"
#include "core/operations/BrokerPicker.h"
#include "core/operations/ClientEditor.h"
#include "core/operations/ContactCard.h"
#include "core/operations/DealEditor.h"
#include "core/operations/HouseEditor.h"
#include "core/operations/HouseFinder.h"
#include "core/operations/NotesEditor.h"
#include "core/operations/PhotoManager.h"
#include "core/operations/VisitEditor.h"

#include <memory>

class THouseMgr;

// Creates the editors and dialogs the business operations open. The UI library
// installs the factory of the real windows; tests install one of scripted editors.
// Every call creates a new window for one use.
class TEditorFactory {
  public:
    virtual ~TEditorFactory() = default;
    virtual std::unique_ptr<THouseEditor> CreateHouseEditor() = 0;
    virtual std::unique_ptr<TClientEditor> CreateClientEditor() = 0;
    virtual std::unique_ptr<TVisitEditor> CreateVisitEditor() = 0;
    virtual std::unique_ptr<TDealEditor> CreateDealEditor() = 0;
    virtual std::unique_ptr<TNotesEditor> CreateNotesEditor() = 0;
    virtual std::unique_ptr<TAttentionEditor> CreateAttentionEditor() = 0;
    virtual std::unique_ptr<TContactCard> CreateContactCard() = 0;
    virtual std::unique_ptr<THouseFinder> CreateHouseFinder() = 0;
    virtual std::unique_ptr<TBrokerPicker> CreateBrokerPicker() = 0;
    // The photo manager of the current house of `houses`.
    virtual std::unique_ptr<TPhotoManager> CreatePhotoManager(THouseMgr& houses) = 0;
};

// The installed factory: the calling thread's own when it has one, otherwise
// the program's; raises when none is installed.
TEditorFactory& EditorFactory();
// Installs a factory (not owned); nullptr removes it.
void SetEditorFactory(TEditorFactory* factory);
// Installs a factory (not owned) for the calling thread only; nullptr removes it.
void SetThreadEditorFactory(TEditorFactory* factory);
