#pragma once
// The player's grade and the experience towards the next one.
#include <string_view>

#include "Frame/Payload.h"
#include "Frame/PrefKeys.h"
#include "Frame/Singleton.h"

class GradeMgr : public Singleton<GradeMgr> {
public:
    static constexpr int DefaultMaxExp = 100;
    static constexpr int GradeMaxExp = 100;
    static constexpr std::string_view GRADE = prefkey::Grade;
    // Grades run from 1; a stored grade is kept at most at this one, whose experience to the next
    // (GradeMaxExp x grade + DefaultMaxExp) is still a 32-bit number.
    static constexpr int kMostGrade = 1'000'000;

    void Init();
    void MaxExpCalculation() { m_maxExp = GradeMaxExp * m_curGrade + DefaultMaxExp; }
    int CurGrade() const { return m_curGrade; }
    void SetCurGrade(int value);
    int CurExp() const { return m_curExp; }
    // At or above the threshold: one grade up, the rest kept as experience.
    void SetCurExp(int value);
    void OnExpAdd(const Payload& objs);
    int MaxExp() const { return m_maxExp; }

private:
    friend Singleton<GradeMgr>;
    GradeMgr() = default;
    int m_curGrade = 1;
    int m_maxExp = 200;
    int m_curExp = 0;
};
