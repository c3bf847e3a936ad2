#include "game/city/shop/shop_simulator.hpp"

#include <algorithm>

#include "game/city/carrying/product_holder.hpp"

void ShopSimulator::AddProducts(ProductHolder& _holder) {
    products.push_back(
        {engine::Ref<ProductHolder>(_holder), _holder.products ? _holder.products->ProductKey : ""});
}

bool ShopSimulator::Remove(const std::string& key) {
    auto it = std::find_if(products.begin(), products.end(),
                           [&](const ShopProducts& p) { return p.Prefab_ID == key; });
    if (it == products.end()) return false;
    products.erase(it);
    return true;
}
