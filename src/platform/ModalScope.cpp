/*
 * Ties Application::beginModal and endModal to a scope, so every way out of the scope, exceptions
 * included, ends the modal state it began.
 */
#include "platform/ModalScope.h"

#include "platform/Application.h"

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
