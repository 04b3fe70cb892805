// The pixel loops for machines with AVX2 (this file alone is built with it).
#define PLAT_SOFT_KERNEL_NS avx2
#include "platform/gfx/soft/soft_kernel_impl.h"

namespace plat {
namespace soft {

const cKernels& Avx2Kernels() {
    static const cKernels k{"avx2",      &avx2::Rect, &avx2::Triangle, &avx2::RectGeneral, &avx2::TriangleGeneral,
                            &avx2::Clear};
    return k;
}

} // namespace soft
} // namespace plat
