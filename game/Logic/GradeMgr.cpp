/*
 * Tracks grade and experience, where reaching the threshold raises the grade and with it the next
 * threshold. The grade is saved; experience restarts at 0 on Init.
 */
#include "Logic/GradeMgr.h"

#include "Frame/LocalSave.h"
#include "Frame/Send.h"

void GradeMgr::Init() {
    m_curGrade = LocalSave::GetIntIn("GradeMgr", GRADE, 1, 1, kMostGrade);
    MaxExpCalculation();
    m_curExp = 0;
}

void GradeMgr::SetCurGrade(int value) {
    int previous = m_curGrade;
    m_curGrade = value;
    LocalSave::SetInt(GRADE, value);
    MaxExpCalculation();
    Send::SendMsg(SendType::GradeChange, value - previous, value);
}

void GradeMgr::SetCurExp(int value) {
    int previous = m_curExp;
    m_curExp = value;
    if (value >= m_maxExp) {
        m_curExp = value - m_maxExp;
        // The remainder is stored first, so GradeChange listeners already read it. At grade 1,
        // going from 180 to 250 leaves 50, and ExpChange then carries 70, 50, 300.
        SetCurGrade(m_curGrade + 1);
    }
    Send::SendMsg(SendType::ExpChange, value - previous, m_curExp, m_maxExp);
}

void GradeMgr::OnExpAdd(const Payload& objs) { SetCurExp(m_curExp + Arg<int>(objs, 0, "GradeMgr.OnExpAdd")); }
