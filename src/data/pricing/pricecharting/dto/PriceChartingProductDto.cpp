#include "data/pricing/pricecharting/dto/PriceChartingProductDto.h"

#include "util/text/TextForm.h"

namespace cartavo::data {

std::string toString(const PriceChartingProductDto& p) {
    using util::textOf;
    return "PriceChartingProductDto(id=" + textOf(p.id) + ", productName=" + textOf(p.productName)
           + ", consoleName=" + textOf(p.consoleName) + ", loosePrice=" + textOf(p.loosePrice)
           + ", cibPrice=" + textOf(p.cibPrice) + ", newPrice=" + textOf(p.newPrice)
           + ", gradedPrice=" + textOf(p.gradedPrice) + ", status=" + textOf(p.status)
           + ", errorMessage=" + textOf(p.errorMessage) + ")";
}

}  // namespace cartavo::data
