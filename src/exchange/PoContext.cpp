/*
 * Builds and splits the msgctxt that names which text a PO message carries.
 */
#include "exchange/PoContext.h"

namespace tw {
namespace {

constexpr std::string_view FemaleEnd = "/female";

} // namespace

std::string entryContext(std::uint32_t n)
{
    return std::to_string(n);
}

std::string femaleContext(std::uint32_t n)
{
    return entryContext(n) + std::string(FemaleEnd);
}

ContextTarget targetOf(std::string_view context)
{
    // Example: "12/female" gives number "12" and female, while "12" gives itself and not female.
    if (context.ends_with(FemaleEnd))
        return {context.substr(0, context.size() - FemaleEnd.size()), true};
    return {context, false};
}

} // namespace tw
