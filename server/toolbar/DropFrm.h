// The two borderless windows that lie over the toolbar's rows while the Customize Toolbar dialog
// is open and show the working copy being edited, one row each.
#pragma once

#include "platform/forms/Form.h"

#include <cstdint>

namespace forms {
class Image;
class PictureBox;
} // namespace forms

namespace server::toolbar {

class DropFrm : public forms::Form {
public:
    // row 1 builds DropFrm1, row 2 DropFrm2.
    DropFrm(forms::Program& program, int16_t row);

    int16_t Row() const { return m_row; }
    forms::PictureBox* Picture1() const;
    forms::Image* Image1(int index) const;

    // The pressed image, the press point in twips and whether a drag may still begin.
    int pressedIndex = -1;
    double pressX = 0;
    double pressY = 0;
    bool armed = false;

private:
    int16_t m_row;
};

} // namespace server::toolbar
