/*
 * Converts between cell positions and the letter-and-digit names a spreadsheet shows.
 */
#include "exchange/Sheet.h"

namespace tw {

std::string cellName(const CellPosition& position)
{
    std::string letters;
    // Letters in bijective base 26, the last letter first: column 26 gives n=27 and the letter A,
    // then n=1 and A again, so "AA".
    for (std::size_t n = position.column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), char('A' + (n - 1) % 26));
    return letters + std::to_string(position.row + 1);
}

bool parseCellName(std::string_view name, CellPosition& position)
{
    std::size_t i = 0;
    std::size_t column = 0;
    // At most 3 letters and 7 digits are read; anything left over leaves i short of the size, so
    // the name is refused, as is row 0 ("A0").
    for (; i < name.size() && name[i] >= 'A' && name[i] <= 'Z' && i < 3; ++i)
        column = column * 26 + std::size_t(name[i] - 'A' + 1);
    std::size_t row = 0;
    const std::size_t digits = i;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && i - digits < 7; ++i)
        row = row * 10 + std::size_t(name[i] - '0');
    if (digits == 0 || i == digits || i != name.size() || row == 0)
        return false;
    position = {row - 1, column - 1};
    return true;
}

} // namespace tw
