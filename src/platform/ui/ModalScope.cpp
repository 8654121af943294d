/*
 * Ties the scope's lifetime to Application's modal begin and end calls.
 */
#include "platform/ui/ModalScope.h"

#include "platform/ui/Application.h"

namespace platform {

ModalScope::ModalScope()
{
    Application::beginModal();
}

ModalScope::~ModalScope()
{
    Application::endModal();
}

} // namespace platform
