#pragma once
// The form object apart from its window: one declaration's boxes and comments, its
// per-type texts, the services the host injects, and the operations of the form
// object interface that need no window.

#include "BoxModel.h"
#include "CommentList.h"
#include "Declaration.h"
#include "FormClass.h"
#include "interfaces/IMovax_2000.h"
#include "interfaces/IPodatekDochodowy.h"
#include "interfaces/IQuarnDrukChanges.h"
#include "interfaces/IQuarnOfficeDirectory.h"
#include "interfaces/IQuarnHelpViewer.h"
#include "interfaces/IQuarnPrintManager.h"
#include "interfaces/IQuarnPrintManagerReturn.h"
#include "platform/com/ComPtr.h"

#include <memory>

namespace quarn::forms {

class Form {
public:
    Form(const FormClass& formClass, std::unique_ptr<Declaration> declaration);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const FormClass& formClass() const { return class_; }
    Declaration& declaration() { return *declaration_; }
    const FormLayout& layout() const { return layout_; }
    BoxModel& boxes() { return boxes_; }
    const BoxModel& boxes() const { return boxes_; }
    CommentList& comments() { return comments_; }
    const CommentList& comments() const { return comments_; }

    // The folder of the library this form is served from, with a trailing "/".
    static QString path();
    QString formName() const;
    QString shortName() const;
    QString formFileName() const; // path() + script file
    QString helpFileName() const; // path() + help file
    int pageCount() const { return class_.pageCount; }
    // Description1-3 (index 0-2): the shown text of the type's identifying box.
    QString description(int index) const;

    // Every box emptied (Values put with empty text); comments stay.
    void clearValues() { boxes_.clear(); }
    void setDefaultValues() { declaration_->setDefaultValues(*this); }
    void recalc() { declaration_->recalc(*this); }
    // What NewExecute does before showing the window: empty, then the defaults.
    void prepareNew();

    // The injected services. Each put takes the object's interface (none when null);
    // an object without it is refused with an exception.
    IQuarnHelpViewer* helpViewer() const { return helpViewer_.get(); }
    IQuarnPrintManager* printManager() const { return printManager_.get(); }
    IPodatekDochodowy* taxCalculator() const { return taxCalculator_.get(); }
    IMovax_2000* importer() const { return importer_.get(); }
    // Also points the viewer at this form's help page.
    void setHelpViewer(IUnknown* object);
    void setPrintManager(IUnknown* object);
    void setTaxCalculator(IUnknown* object);
    void setImporter(IUnknown* object);
    // Who is told of the user's changes while the window is open (a copy of the
    // unsaved form is kept there); none by default.
    IQuarnDrukChangeSink* changeSink() const { return changeSink_.get(); }
    void setChangeSink(IUnknown* object);
    // The program's tax office directory for the box naming the office; none outside it.
    IQuarnOfficeChooser* officeChooser() const { return officeChooser_.get(); }
    void setOfficeChooser(IUnknown* object);
    // Boxes put in from a copy stored nowhere: closing the window asks first.
    bool unsaved() const { return unsaved_; }
    void setUnsaved(bool on) { unsaved_ = on; }
    // Drops all four and the change sink, and forgets the unsaved mark (all are for
    // one run); an error in one release does not stop the others.
    void releaseServices();

    // The user asked to fill the spouse's own return once this one is stored (the
    // spouses file separately); the program reads the wish after storing the form and
    // starts that return (Declaration::spouseOwnReturn). A new run drops it.
    bool spouseReturnWanted() const { return spouseReturnWanted_; }
    void setSpouseReturnWanted(bool wanted) { spouseReturnWanted_ = wanted; }

    bool calcButtonsVisible() const { return calcButtonsVisible_; }
    void setCalcButtonsVisible(bool on) { calcButtonsVisible_ = on; }
    bool autoSelect() const { return autoSelect_; }
    void setAutoSelect(bool on) { autoSelect_ = on; }

    // Shows the file in the help viewer, or closes the viewer when it is already
    // open. False when no viewer is injected or the viewer fails.
    bool showHelp(const QString& fileName);
    // Hands this form (self, its form object) to the print manager and runs it;
    // errors of the print manager are swallowed. False when none is injected.
    // wholeReturn: the print manager opens to print the return with its attachments.
    bool runPrintManager(IUnknown* self, bool wholeReturn = false);

private:
    const FormClass& class_;
    std::unique_ptr<Declaration> declaration_;
    FormLayout layout_;
    BoxModel boxes_;
    CommentList comments_;
    ComPtr<IQuarnHelpViewer> helpViewer_;
    ComPtr<IQuarnPrintManager> printManager_;
    ComPtr<IPodatekDochodowy> taxCalculator_;
    ComPtr<IMovax_2000> importer_;
    ComPtr<IQuarnDrukChangeSink> changeSink_;
    ComPtr<IQuarnOfficeChooser> officeChooser_;
    bool unsaved_ = false;
    bool calcButtonsVisible_ = false;
    bool autoSelect_ = false;
    bool spouseReturnWanted_ = false;
};

} // namespace quarn::forms
