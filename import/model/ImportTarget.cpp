#include "ImportTarget.h"

namespace quarn::movax {
namespace {

void check(HRESULT hr, const char* member, int box)
{
    if (FAILED(hr))
        throw ImportTargetError(std::string(member) + " of box " + std::to_string(box) + " failed");
}

} // namespace

void ImportTarget::putString(int box, const QString& text)
{
    check(form_->put_StringValue(box, text), "put StringValue", box);
}

void ImportTarget::putValue(int box, double value)
{
    check(form_->put_Value(box, value), "put Value", box);
}

bool ImportTarget::boolValue(int box)
{
    VARIANT_BOOL b = VARIANT_FALSE;
    check(form_->get_BoolValue(box, &b), "get BoolValue", box);
    return fromVariantBool(b);
}

void ImportTarget::setBool(int box)
{
    check(form_->put_BoolValue(box, VARIANT_TRUE), "put BoolValue", box);
}

} // namespace quarn::movax
