#include <gtest/gtest.h>

#include "framework/core/Object.h"

namespace {

class CAnimal : public CObject {
    DECLARE_DYNAMIC(CAnimal)
};
IMPLEMENT_DYNAMIC(CAnimal, CObject)

class CDog : public CAnimal {
    DECLARE_DYNCREATE(CDog)
public:
    int m_nLegs = 4;
};
IMPLEMENT_DYNCREATE(CDog, CAnimal)

class CStone : public CObject {
    DECLARE_DYNAMIC(CStone)
};
IMPLEMENT_DYNAMIC(CStone, CObject)

TEST(RuntimeClass, RecordHoldsNameSizeSchemaFactoryAndBase)
{
    const CRuntimeClass* pClass = RUNTIME_CLASS(CDog);
    EXPECT_STREQ(pClass->m_lpszClassName, "CDog");
    EXPECT_EQ(pClass->m_nObjectSize, static_cast<int>(sizeof(CDog)));
    EXPECT_EQ(pClass->m_wSchema, 0xFFFFu);
    EXPECT_NE(pClass->m_pfnCreateObject, nullptr);
    EXPECT_EQ(pClass->m_pBaseClass, RUNTIME_CLASS(CAnimal));
    EXPECT_EQ(pClass->m_pNextClass, nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CAnimal)->m_pfnCreateObject, nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CAnimal)->m_pBaseClass, RUNTIME_CLASS(CObject));
}

TEST(RuntimeClass, IsKindOfFollowsTheBaseChain)
{
    CDog dog;
    EXPECT_TRUE(dog.IsKindOf(RUNTIME_CLASS(CDog)));
    EXPECT_TRUE(dog.IsKindOf(RUNTIME_CLASS(CAnimal)));
    EXPECT_TRUE(dog.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(dog.IsKindOf(RUNTIME_CLASS(CStone)));
    CStone stone;
    EXPECT_FALSE(stone.IsKindOf(RUNTIME_CLASS(CAnimal)));
    CAnimal animal;
    EXPECT_FALSE(animal.IsKindOf(RUNTIME_CLASS(CDog)));
    EXPECT_EQ(dog.GetRuntimeClass(), RUNTIME_CLASS(CDog));
}

TEST(RuntimeClass, CreateObjectBuildsTheClassOrAnswersNull)
{
    CObject* pObject = RUNTIME_CLASS(CDog)->CreateObject();
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(pObject->GetRuntimeClass(), RUNTIME_CLASS(CDog));
    EXPECT_EQ(static_cast<CDog*>(pObject)->m_nLegs, 4);
    delete pObject;
    EXPECT_EQ(RUNTIME_CLASS(CStone)->CreateObject(), nullptr);
}

}  // namespace
