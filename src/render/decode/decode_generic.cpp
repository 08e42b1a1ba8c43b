/*
 * Keeps a single process-wide loader pointer, null until SetGenericPictureLoader stores one, which
 * GetGenericPictureLoader returns as is.
 */
#include "render/decode/decode_generic.h"

namespace ss {
namespace {
GenericPictureLoader* g_loader = nullptr;
}

void SetGenericPictureLoader(GenericPictureLoader* loader)
{
    g_loader = loader;
}
GenericPictureLoader* GetGenericPictureLoader()
{
    return g_loader;
}

}  // namespace ss
