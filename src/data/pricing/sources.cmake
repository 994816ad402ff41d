# Market prices: the eBay token, Browse search and listing classifier, the price guide's client,
# and the pricing repository that asks both at once.
list(APPEND CARTAVO_DATA_SOURCES
  pricing/EbayPriceListings.cpp
  pricing/PricingRepositoryImpl.cpp
  pricing/ebay/EbayApi.cpp
  pricing/ebay/EbayAuthRepository.cpp
  pricing/ebay/EbayBarcodeTitleLookup.cpp
  pricing/ebay/EbayErrorReason.cpp
  pricing/ebay/EbayListingClassifier.cpp
  pricing/ebay/EbayListingTerms.cpp
  pricing/ebay/EbayRateLimitException.cpp
  pricing/ebay/dto/EbayBrowseResponse.cpp
  pricing/pricecharting/PriceChartingApi.cpp
  pricing/pricecharting/dto/PriceChartingProductDto.cpp)
