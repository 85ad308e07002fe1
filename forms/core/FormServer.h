#pragma once
// Serving a table of form classes from a component library. The library keeps its
// rows in a function returning the table, and builds its class list from it:
//
//   std::span<const FormClass> formClasses() { static const FormClass rows[] = {...}; return rows; }
//   ... formClassInfos<&formClasses>() ...
//
// Rows without a declaration are neither served nor registered.

#include "forms/model/FormClass.h"
#include "FormComponent.h"
#include "platform/com/ComServer.h"

#include <cstddef>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace quarn::forms {

using FormClassTable = std::span<const FormClass> (*)();

// The most rows one table may hold (the class factories are made per row index).
inline constexpr std::size_t kMaxFormClasses = 32;

template <FormClassTable Table, std::size_t I>
HRESULT createFormAt(const IID& riid, void** ppv)
{
    const std::span<const FormClass> rows = Table();
    if (I >= rows.size() || !rows[I].makeDeclaration) {
        if (ppv)
            *ppv = nullptr;
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return createFormComponent(rows[I], riid, ppv);
}

namespace detail {
template <FormClassTable Table, std::size_t... I>
std::vector<com::ClassInfo> formClassInfos(std::index_sequence<I...>)
{
    static constexpr com::CreateFunction creators[] = {&createFormAt<Table, I>...};
    const std::span<const FormClass> rows = Table();
    if (rows.size() > sizeof...(I))
        throw std::length_error("too many form classes in one table");
    std::vector<com::ClassInfo> out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].makeDeclaration)
            out.push_back({rows[i].clsid, rows[i].className, rows[i].description, creators[i]});
    }
    return out;
}
} // namespace detail

// The class list entries of every row that has a declaration, in table order.
template <FormClassTable Table>
std::vector<com::ClassInfo> formClassInfos()
{
    return detail::formClassInfos<Table>(std::make_index_sequence<kMaxFormClasses>());
}

} // namespace quarn::forms
