/*
 * Joins one declaration's layout, boxes and comments with the COM services the host injects. The
 * constructor builds the layout from the declaration and the boxes from that layout. Each setter
 * turns a host object into one interface through queryService, and releaseServices, also run by
 * the destructor, drops them all. showHelp and runPrintManager work on a local copy of the
 * injected pointer and catch the service's exceptions.
 */
#include "Form.h"

#include "platform/Paths.h"

#include <stdexcept>

namespace quarn::forms {
namespace {

template <class I>
ComPtr<I> queryService(IUnknown* object)
{
    // A null object clears the service. An object whose QueryInterface fails or returns null is
    // refused with std::invalid_argument.
    if (!object)
        return {};
    ComPtr<I> p;
    if (FAILED(object->QueryInterface(I::iid, p.putVoid())) || !p)
        throw std::invalid_argument("the object lacks the service interface");
    return p;
}

template <class I>
void releaseGuarded(ComPtr<I>& p)
{
    // An exception from one release is swallowed, so releaseServices still drops the remaining
    // services.
    try {
        p.reset();
    } catch (...) {
    }
}

} // namespace

// Initializers run in declaration order: declaration_ is moved in before layout_ reads it, and
// layout_ is built before boxes_ uses it. The declaration must not be null, and formClass is held
// by reference, so it must outlive the form.
Form::Form(const FormClass& formClass, std::unique_ptr<Declaration> declaration)
    : class_(formClass), declaration_(std::move(declaration)), layout_(declaration_->layout()), boxes_(layout_)
{
}

Form::~Form()
{
    releaseServices();
}

QString Form::path()
{
    // Passing the address of a function in this code lets moduleDirOf find the module that holds
    // it.
    return moduleDirOf(reinterpret_cast<const void*>(&Form::path));
}

QString Form::formName() const
{
    return QString::fromUtf8(class_.formName);
}

QString Form::shortName() const
{
    return QString::fromUtf8(class_.shortName);
}

QString Form::formFileName() const
{
    return path() + QString::fromUtf8(class_.scriptFile);
}

QString Form::helpFileName() const
{
    return path() + QString::fromUtf8(class_.helpFile);
}

QString Form::description(int index) const
{
    // Indexes outside descriptionBoxes, and box numbers of 0 or below, give empty text.
    if (index < 0 || index >= static_cast<int>(class_.descriptionBoxes.size()))
        return {};
    const int box = class_.descriptionBoxes[static_cast<std::size_t>(index)];
    return box > 0 ? boxes_.stringValue(box) : QString();
}

void Form::prepareNew()
{
    clearValues();
    setDefaultValues();
}

void Form::setHelpViewer(IUnknown* object)
{
    ComPtr<IQuarnHelpViewer> viewer = queryService<IQuarnHelpViewer>(object);
    helpViewer_ = viewer;
    if (viewer)
        viewer->put_FileName(helpFileName());
}

void Form::setPrintManager(IUnknown* object)
{
    printManager_ = queryService<IQuarnPrintManager>(object);
}

void Form::setTaxCalculator(IUnknown* object)
{
    taxCalculator_ = queryService<IPodatekDochodowy>(object);
}

void Form::setImporter(IUnknown* object)
{
    importer_ = queryService<IMovax_2000>(object);
}

void Form::setChangeSink(IUnknown* object)
{
    changeSink_ = queryService<IQuarnDrukChangeSink>(object);
}

void Form::setOfficeChooser(IUnknown* object)
{
    officeChooser_ = queryService<IQuarnOfficeChooser>(object);
}

void Form::releaseServices()
{
    releaseGuarded(helpViewer_);
    releaseGuarded(printManager_);
    releaseGuarded(taxCalculator_);
    releaseGuarded(importer_);
    releaseGuarded(changeSink_);
    releaseGuarded(officeChooser_);
    unsaved_ = false;
}

bool Form::showHelp(const QString& fileName)
{
    // The local copy keeps the viewer referenced for the whole call.
    ComPtr<IQuarnHelpViewer> viewer = helpViewer_;
    if (!viewer)
        return false;
    try {
        // The header and file are set before the visibility check, so even a close leaves the
        // viewer pointed at fileName.
        if (FAILED(viewer->put_Header(formName())) || FAILED(viewer->put_FileName(fileName)))
            return false;
        VARIANT_BOOL visible = VARIANT_FALSE;
        if (FAILED(viewer->get_IsVisible(&visible)))
            return false;
        if (fromVariantBool(visible))
            return SUCCEEDED(viewer->CloseHelp());
        VARIANT_BOOL shown = VARIANT_FALSE;
        return SUCCEEDED(viewer->ShowHelp(&shown));
    } catch (...) {
        return false;
    }
}

bool Form::runPrintManager(IUnknown* self, bool wholeReturn)
{
    ComPtr<IQuarnPrintManager> manager = printManager_;
    if (!manager)
        return false;
    try {
        // WholeReturn is set only when the manager also supports IQuarnPrintManagerReturn.
        if (const ComPtr<IQuarnPrintManagerReturn> whole = manager.as<IQuarnPrintManagerReturn>())
            whole->put_WholeReturn(wholeReturn ? VARIANT_TRUE : VARIANT_FALSE);
        manager->put_FormObject(self);
        int result = 0;
        manager->Execute(&result);
    } catch (...) {
    }
    // Clearing the form object in its own try block makes the manager drop its reference even when
    // Execute throws. True is returned whatever Execute did.
    try {
        manager->put_FormObject(nullptr);
    } catch (...) {
    }
    return true;
}

} // namespace quarn::forms
