/*
 * Each load builds a new woken button, and the assignment destroys any earlier one.
 */
#include "canvas/FSBottonObject.h"

void FSBottonObject::loadFromNib(const platform::Rect& frame)
{
    fsbtn_ = makeFSBotton(frame);
}
