#pragma once
// The classes of the tax form server.

#include "forms/model/FormClass.h"

#include <span>

namespace quarn::forms {

// Every declaration type of the server with its texts; a row's class exists once its
// declaration does.
std::span<const FormClass> formClasses();

} // namespace quarn::forms
